"""Items of the third multilingual tuning set: Vietnamese with stacked marks in documents, notices,
dialogs, menus and a spreadsheet; Cyrillic terminal sessions with Latin commands, file names, git
hashes and log levels in them, and Cyrillic dialogs and notices with Latin paths, a URL and an
e-mail address; Latin-script controls that share letters with Vietnamese (Croatian đ, Romanian ă)
or not (German, Polish).  Drawn by real Linux renderers (Qt 6, GTK 3, LibreOffice, xterm), with
other texts than the first two multilingual sets.  Rendered by native_render.py from the
development set's tools:

    python3 native_render.py --content /path/to/bench/tuning-set/content_multilingual_tune3.py \\
        --set multilingual-3 --out /work/sets/multilingual-3

native_render.py runs this file with add(), src() and its palette constants already defined; its
docstring lists the item fields.  Ids: pNN_<language>_<kind>_<renderer>_<theme>_<px>[_menu].  Tags
as in content_multilingual.py: "lang:<code>" per language shown and one "script:<group>" (latin,
cyrillic).

9 Vietnamese (Writer pages in Liberation Serif and Noto Sans, Qt notices light and dark, a GTK form,
a dark and a light GTK menu with shortcuts and ellipses, a Calc grid of names and dates, a `cat`
of a to-do file in xterm), 7 Cyrillic (Russian and Ukrainian xterm sessions: `ls -la`, `git log
--oneline`, `grep -rn`, `tail -n`, with prompts like user@host:~/Документы$ and file names that mix
scripts; a Bulgarian Qt notice with a URL and an e-mail address; a Russian GTK form with Latin file
names and a path; a dark Ukrainian GTK menu), 4 Latin (a Croatian GTK form, Romanian prose in Qt
with comma-below ș ț, a German Writer page in Liberation Serif, a dark Polish GTK menu).  Texts are
precomposed (NFC) with each language's own quotation marks.

Fonts: fonts-noto-core, fonts-dejavu-core, fonts-liberation2, fonts-cantarell.
"""
# flake8: noqa: F821  (add, src and the palettes come from native_render.py)

# Qt window colours used below (as in content_multilingual_tune2.py).
QT_PAPER = dict(window="#fbfaf6", base="#fbfaf6", text="#222222")
QT_WHITE = dict(window="#ffffff", base="#ffffff", text="#1d1d1f")
QT_ADWAITA_DARK = dict(window="#242424", base="#242424", text="#e8e8e8")
QT_NORD = dict(window="#2e3440", base="#2e3440", text="#d8dee9")


def tags(lang, script, *more):
    """lang:X for each language in "a+b", script:Y, then the item's own tags."""
    return ["lang:" + l for l in lang.split("+")] + ["script:" + script] + list(more)


# ==========================================================================
# Vietnamese
# ==========================================================================
# Writer: one string per shown line; «i|..» italic, «b|..» bold, «c|..» monospace; other guillemets
# are quotation marks and part of the text.
add(id="p01_vi_prose_writer_serif_15px", kind="prose", renderer="lo-pdftocairo", lang="vi",
    font="Liberation Serif", pt=11, palette="paper",
    tags=tags("vi", "latin", "serif", "document", "notice", "stacked-marks", "dot-below", "horn", "d-stroke"),
    blocks=[("h", "Thông báo về lịch tiêm chủng định kỳ tháng Sáu"),
            ("p", ["Trạm Y tế phường Đống Đa xin thông báo lịch tiêm chủng định kỳ cho trẻ em dưới năm tuổi",
                   "vào sáng thứ Bảy, ngày 14 tháng 6, từ 7 giờ 30 đến 11 giờ tại hội trường tổ dân phố số 5.",
                   "Phụ huynh nhớ mang theo sổ tiêm chủng, thẻ bảo hiểm y tế và bản sao giấy khai sinh của bé."]),
            ("p", ["Đặc biệt, những trẻ đang sốt, ho hoặc vừa ốm dậy chưa quá một tuần nên hoãn tiêm và đăng ký",
                   "lại vào đợt sau. Sau khi tiêm, xin ở lại ít nhất 30 phút để cán bộ y tế theo dõi phản ứng.",
                   "Danh sách các loại vắc-xin sẽ được cập nhật trên bảng tin của tổ dân phố trước ngày 10/6.",
                   "Mọi thắc mắc xin liên hệ chị Nguyễn Thị Huệ, điện thoại 024 3855 7162. Trân trọng cảm ơn!"])])

add(id="p02_vi_prose_writer_sans_15px", kind="prose", renderer="lo-png", lang="vi",
    font="Noto Sans", pt=11, palette="paper",
    tags=tags("vi", "latin", "document", "minutes", "stacked-marks", "dot-below", "horn", "d-stroke",
              "numbered", "bold-span"),
    blocks=[("h", "Biên bản cuộc họp nhóm phát triển ứng dụng"),
            ("p", ["«b|Thời gian:» 9 giờ sáng thứ Tư, ngày 21 tháng 5 năm 2025. «b|Địa điểm:» phòng họp tầng 3.",
                   "«b|Thành phần:» anh Trần Quốc Bảo (chủ trì), chị Phạm Ngọc Ánh, anh Lê Đức Thắng, chị Võ Mỹ Hạnh."]),
            ("p", ["1. Bản cập nhật 2.4 đã sửa lỗi đồng bộ dữ liệu nhưng vẫn còn chậm khi mở danh bạ lớn.",
                   "2. Nhóm kiểm thử đề nghị hoãn phát hành thêm một tuần để rà soát lại phần thanh toán.",
                   "3. Chị Ánh phụ trách viết hướng dẫn sử dụng bằng tiếng Việt và tiếng Anh trước ngày 30/5.",
                   "4. Anh Thắng tiếp nhận những phản hồi của khách hàng và tổng hợp thành báo cáo hằng tuần."]),
            ("p", ["Cuộc họp kết thúc lúc 10 giờ 45 phút. Người ghi biên bản: Lê Đức Thắng."])])

add(id="p03_vi_prose_qt_light_14px", kind="prose", renderer="qt6", lang="vi",
    font="Noto Sans", px=14, palette="qt-white", colors=QT_WHITE,
    tags=tags("vi", "latin", "notice", "stacked-marks", "dot-below", "horn", "d-stroke", "dates"), text=src('''
Thông báo bảo trì hệ thống thư điện tử

Để nâng cấp máy chủ, hệ thống thư điện tử nội bộ sẽ tạm ngừng hoạt động
từ 22 giờ thứ Sáu (13/6) đến 6 giờ sáng thứ Hai (16/6). Trong thời gian
này, quý vị vẫn đọc được những thư đã tải về máy nhưng không gửi được thư mới.

Xin vui lòng lưu lại các tệp đính kèm quan trọng trước khi hệ thống ngừng.
Sau đợt bảo trì, mật khẩu cũ vẫn dùng được; nếu gặp lỗi đăng nhập, hãy gọi
bộ phận kỹ thuật theo số nội bộ 2468 hoặc gửi yêu cầu tại cổng hỗ trợ.
Phòng Công nghệ Thông tin trân trọng cảm ơn sự hợp tác của quý vị.
'''))

add(id="p04_vi_prose_qt_dark_14px", kind="prose", renderer="qt6", lang="vi",
    font="DejaVu Sans", px=14, palette="qt-adwaita-dark", colors=QT_ADWAITA_DARK,
    tags=tags("vi", "latin", "notice", "dark", "stacked-marks", "dot-below", "horn", "d-stroke",
              "vietnamese-quotes", "dashes"), text=src('''
Nhắc nhở đóng học phí học kỳ II

Kính gửi quý phụ huynh,

Nhà trường xin nhắc hạn chót nộp học phí học kỳ II năm học 2024–2025 là
ngày 28 tháng 2. Quý vị có thể chuyển khoản qua ngân hàng hoặc nộp trực
tiếp tại phòng kế toán (tầng trệt, dãy nhà B) trong giờ hành chính.

Khi chuyển khoản, xin ghi rõ: họ tên học sinh – lớp – mã số, ví dụ
“Đặng Minh Khôi – 7A3 – HS20417”. Học sinh thuộc diện miễn giảm cần nộp
bổ sung giấy xác nhận của Ủy ban phường trước ngày 20 tháng 2.
Mọi thắc mắc xin liên hệ cô Huỳnh Thị Tuyết, điện thoại 028 3845 1290.
'''))

add(id="p05_vi_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="vi", font="Cantarell", pt=10,
    palette="adwaita", tags=tags("vi", "latin", "dialog", "form", "booking", "stacked-marks", "dot-below",
                                 "horn", "d-stroke", "checkbox", "dates"),
    width=560,
    yad=["--form", "--text=<b>Xác nhận đặt lịch khám bệnh</b>\n"
                   "Vui lòng kiểm tra lại thông tin trước khi gửi.\n"
                   "Phòng khám sẽ nhắn tin xác nhận trong vòng hai giờ.",
         "--field=Họ và tên", "Phạm Thị Ngọc Diệp",
         "--field=Ngày sinh", "17/08/1986",
         "--field=Chuyên khoa:CB", "Tai – Mũi – Họng!Nội tổng quát!Răng hàm mặt",
         "--field=Ngày khám", "Thứ Năm, 19/06/2025",
         "--field=Ghi chú cho bác sĩ", "Đau họng kéo dài, hơi sốt về đêm",
         "--field=Nhắc lịch hẹn qua tin nhắn:CHK", "TRUE",
         "--field=Tôi đồng ý với điều khoản sử dụng:CHK", "FALSE",
         "--button=Quay lại:1", "--button=Gửi yêu cầu:0"],
    lines=["Xác nhận đặt lịch khám bệnh", "Vui lòng kiểm tra lại thông tin trước khi gửi.",
           "Phòng khám sẽ nhắn tin xác nhận trong vòng hai giờ.", "Họ và tên Phạm Thị Ngọc Diệp",
           "Ngày sinh 17/08/1986", "Chuyên khoa Tai – Mũi – Họng", "Ngày khám Thứ Năm, 19/06/2025",
           "Ghi chú cho bác sĩ Đau họng kéo dài, hơi sốt về đêm", "Nhắc lịch hẹn qua tin nhắn",
           "Tôi đồng ý với điều khoản sử dụng", "Quay lại Gửi yêu cầu"])

add(id="p06_vi_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="vi", font="Noto Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("vi", "latin", "menu", "shortcuts", "list-view", "dark", "ellipsis", "stacked-marks",
              "horn", "d-stroke"), width=400,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=330",
         "--column=Lệnh", "--column=Phím tắt",
         "Tệp mới", "Ctrl+N", "Mở tệp…", "Ctrl+O", "Lưu", "Ctrl+S", "Lưu dưới tên khác…", "Ctrl+Shift+S",
         "Xuất ra định dạng PDF…", "", "In…", "Ctrl+P", "Tìm kiếm và thay thế…", "Ctrl+H",
         "Chèn hình ảnh…", "", "Kiểm tra chính tả", "F7", "Cập nhật mục lục", "F9",
         "Đóng cửa sổ", "Ctrl+W", "Thoát", "Ctrl+Q"],
    lines=["Tệp mới Ctrl+N", "Mở tệp… Ctrl+O", "Lưu Ctrl+S", "Lưu dưới tên khác… Ctrl+Shift+S",
           "Xuất ra định dạng PDF…", "In… Ctrl+P", "Tìm kiếm và thay thế… Ctrl+H", "Chèn hình ảnh…",
           "Kiểm tra chính tả F7", "Cập nhật mục lục F9", "Đóng cửa sổ Ctrl+W", "Thoát Ctrl+Q"])

add(id="p07_vi_ui_gtk_light_12px_menu", kind="ui", renderer="gtk3-yad", lang="vi", font="DejaVu Sans", pt=9,
    palette="adwaita", tags=tags("vi", "latin", "menu", "shortcuts", "list-view", "small", "ellipsis",
                                 "stacked-marks", "dot-below", "horn"),
    width=360,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=290",
         "--column=Lệnh", "--column=Phím tắt",
         "Hoàn tác", "Ctrl+Z", "Làm lại", "Ctrl+Y", "Cắt", "Ctrl+X", "Sao chép", "Ctrl+C",
         "Dán", "Ctrl+V", "Dán không kèm định dạng", "Ctrl+Shift+V", "Chọn tất cả", "Ctrl+A",
         "Phóng to", "Ctrl++", "Thu nhỏ", "Ctrl+-", "Chế độ toàn màn hình", "F11",
         "Tùy chỉnh thanh công cụ…", ""],
    lines=["Hoàn tác Ctrl+Z", "Làm lại Ctrl+Y", "Cắt Ctrl+X", "Sao chép Ctrl+C", "Dán Ctrl+V",
           "Dán không kèm định dạng Ctrl+Shift+V", "Chọn tất cả Ctrl+A", "Phóng to Ctrl++", "Thu nhỏ Ctrl+-",
           "Chế độ toàn màn hình F11", "Tùy chỉnh thanh công cụ…"])

add(id="p08_vi_table_calc_grid_13px", kind="table", renderer="lo-png", app="calc", lang="vi",
    font="Liberation Sans", pt=10, palette="calc-grid", table_style="calc_grid",
    tags=tags("vi", "latin", "spreadsheet", "title", "grid", "names", "dates", "stacked-marks", "horn",
              "d-stroke", "empty-cell"), align="lllll",
    title="Lịch trực ca tháng 7 – Văn phòng Đà Nẵng",
    header=["Họ và tên", "Ngày sinh", "Bộ phận", "Ngày trực", "Ghi chú"],
    rows=[["Nguyễn Văn Đức", "03/02/1990", "Kế toán", "01/07/2025", "Trực sáng"],
          ["Trần Thị Ngọc Ánh", "15/11/1988", "Nhân sự", "05/07/2025", ""],
          ["Lê Hoàng Yến", "22/06/1995", "Kỹ thuật", "09/07/2025", "Đổi ca với anh Tuấn"],
          ["Bùi Đức Thắng", "09/09/1992", "Kinh doanh", "12/07/2025", "Trực đêm, đã xác nhận"],
          ["Đỗ Thị Hương", "28/04/1987", "Hành chính", "18/07/2025", "Nghỉ phép từ 20/7"],
          ["Võ Minh Nhật", "11/12/1998", "Kỹ thuật", "23/07/2025", "Mới vào, cần hướng dẫn"]])

add(id="p09_vi_code_xterm_dark_13px", kind="code", renderer="xterm-xft", lang="vi",
    font="Liberation Mono", px=13, palette="xterm-dark", bg="#1c1c1c", fg="#d0d0d0",
    prompt="lan@maytinh:~/Tài_liệu$ ", color_prompt=True, command="cat việc_cần_làm.md",
    final_prompt=True, tags=tags("vi", "latin", "terminal", "prompt", "ansi-color", "markdown", "dark",
                                 "stacked-marks", "horn", "d-stroke", "dates"),
    text=src('''
# Việc cần làm tuần này

- [x] Gửi báo cáo quý II cho anh Dũng (hạn thứ Ba)
- [x] Đặt vé máy bay Hà Nội – Huế ngày 27/6
- [ ] Cập nhật bảng lương tháng 6 trên máy chủ kế toán
- [ ] Sửa lỗi hiển thị tiếng Việt trong tệp xuất_dữ_liệu.csv
- [ ] Nhắc chị Phượng ký hợp đồng thuê văn phòng mới
'''))

# ==========================================================================
# Cyrillic, with Latin in it
# ==========================================================================
add(id="p10_ru_code_xterm_light_13px", kind="code", renderer="xterm-xft", lang="ru+en",
    font="Liberation Mono", px=13, palette="xterm-light", bg="#ffffff", fg="#1a1a1a",
    prompt="olga@vega:~/Документы$ ", command="ls -la", final_prompt=True,
    tags=tags("ru+en", "cyrillic", "terminal", "prompt", "file-listing", "mixed-script-names", "yo", "dates"),
    text=src('''
итого 3232
drwxr-xr-x  5 olga olga    4096 мар 18 09:41 .
drwxr-x--- 23 olga olga    4096 мар 17 22:05 ..
-rw-r--r--  1 olga olga   18944 фев 26 16:10 договор_аренды_v2.docx
drwxr-xr-x  2 olga olga    4096 мар  3 11:52 Сканы
-rw-r--r--  1 olga olga  284113 мар 11 14:27 отчёт-Q1.xlsx
-rw-r--r--  1 olga olga 2907166 янв 30 08:15 презентация_Board_2025.pdf
drwxr-xr-x  3 olga olga    4096 мар 14 19:03 backup_старое
-rw-r--r--  1 olga olga    1270 мар 18 09:41 заметки.txt
-rw-------  1 olga olga    3411 дек 12 21:36 .пароли.kdbx
'''))

add(id="p11_uk_code_xterm_dark_14px", kind="code", renderer="xterm-xft", lang="uk+en",
    font="DejaVu Sans Mono", px=14, palette="xterm-dark", bg="#1e1e1e", fg="#dcdcdc",
    prompt="taras@dev-box:~/проєкти/облік$ ", color_prompt=True, command="git log --oneline -7",
    final_prompt=True, tags=tags("uk+en", "cyrillic", "terminal", "prompt", "ansi-color", "git", "dark",
                                 "hex", "mixed-script-names", "apostrophe"),
    text=src('''
3f9c2a1 Виправлено експорт звіту в PDF для довгих назв клієнтів
a07e5d4 Додано перевірку IBAN у формі платежу
6b1d8f0 Оновлено README.md: інструкція з розгортання через Docker
e52c913 Перейменовано звіт_2025.pdf на звіт_річний_2025.pdf у шаблонах
91a4b7e CI: запуск тестів на Python 3.12
c3d06f8 Прибрано зайві запити до API під час завантаження сторінки
0e8a2b5 Початковий імпорт з SVN (об’єднано гілки main і stable)
'''))

add(id="p12_ru_code_xterm_dark_12px", kind="code", renderer="xterm-xft", lang="ru+en",
    font="Liberation Mono", px=12, palette="xterm-black", bg="#000000", fg="#c0c0c0",
    prompt="dmitry@srv-02:~/сервис$ ", color_prompt=True, command='grep -rn "WARN\\|ERROR" logs/',
    final_prompt=True, tags=tags("ru+en", "cyrillic", "terminal", "prompt", "ansi-color", "grep", "log",
                                 "log-levels", "dark", "mixed-script-names", "guillemets"),
    text=src('''
logs/импорт.log:112:2025-04-02 03:14:07 WARN  Файл «прайс_апрель.csv» содержит 3 пустые строки
logs/импорт.log:187:2025-04-02 03:15:40 ERROR Не найден артикул SKU-44810 в справочнике товаров
logs/api.log:2041:2025-04-02 09:02:55 WARN  Медленный ответ /api/v1/заказы: 2,8 с
logs/api.log:2093:2025-04-02 09:05:12 ERROR Таймаут подключения к db-main:5432 (попытка 3 из 3)
logs/почта.log:58:2025-04-02 10:30:01 WARN  Письмо для a.smirnova@example.ru отложено: ящик переполнен
'''))

add(id="p13_uk_code_xterm_light_12px", kind="code", renderer="xterm-xft", lang="uk+en",
    font="DejaVu Sans Mono", px=12, palette="xterm-light", bg="#fdfdfd", fg="#202020",
    prompt="oksana@nas:~/Завантаження$ ", command="tail -n 8 /var/log/синхронізація.log", final_prompt=True,
    tags=tags("uk+en", "cyrillic", "terminal", "prompt", "log", "log-levels", "mixed-script-names",
              "arrow", "dates"),
    text=src('''
2025-05-06 21:00:02 INFO  Початок синхронізації: /srv/спільне → nas-backup:/volume1/архів
2025-05-06 21:00:04 INFO  Знайдено 5 312 файлів, змінено 47
2025-05-06 21:00:19 INFO  Скопійовано звіт_2025.pdf (4,2 МБ)
2025-05-06 21:00:20 INFO  Скопійовано кошторис_травень.ods (88 КБ)
2025-05-06 21:01:03 WARN  Пропущено «Фото/Київ 2024/IMG_0412.HEIC»: файл заблоковано
2025-05-06 21:02:47 INFO  Скопійовано фото_ґанок.jpg (2,9 МБ)
2025-05-06 21:02:48 WARN  Вільного місця на диску лишилося 9%
2025-05-06 21:02:48 INFO  Синхронізацію завершено за 2 хв 46 с
'''))

add(id="p14_bg_prose_qt_dark_14px", kind="prose", renderer="qt6", lang="bg+en",
    font="Noto Sans", px=14, palette="qt-nord-dark", colors=QT_NORD,
    tags=tags("bg+en", "cyrillic", "notice", "dark", "url", "email", "bulgarian-quotes"), text=src('''
Промени в работното време на читалището

От 1 септември читалище „Светлина“ ще работи от понеделник до петък
от 9:00 до 19:00 часа, а в събота – от 10:00 до 14:00 часа. Библиотеката
остава затворена в неделя и в официалните празнични дни.

Записването за школите по пиано, народни танци и рисуване започва на
15 август. Формулярът е на https://chitalishte-svetlina.example/zapisvane,
а въпроси можете да изпращате на info@chitalishte-svetlina.example
или да звъните на 052 555 318. Очакваме ви!
'''))

add(id="p15_ru_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="ru+en", font="DejaVu Sans", pt=10,
    palette="adwaita", tags=tags("ru+en", "cyrillic", "dialog", "form", "export", "path", "file-name",
                                 "mixed-script-names", "checkbox"),
    width=620,
    yad=["--form", "--text=<b>Экспорт резервной копии</b>\n"
                   "В архив войдут config.yaml, docker-compose.yml и папка media/.\n"
                   "Файлы *.log и каталог tmp/ будут пропущены.",
         "--field=Папка назначения", "/home/irina/Работа/backups",
         "--field=Имя архива", "site_backup_2025-04-18.tar.gz",
         "--field=Формат:CB", "tar.gz!zip!7z",
         "--field=Исключить по маске", "*.log; node_modules/",
         "--field=Зашифровать архив паролем:CHK", "FALSE",
         "--field=Открыть папку после завершения:CHK", "TRUE",
         "--button=Отмена:1", "--button=Экспортировать:0"],
    lines=["Экспорт резервной копии", "В архив войдут config.yaml, docker-compose.yml и папка media/.",
           "Файлы *.log и каталог tmp/ будут пропущены.", "Папка назначения /home/irina/Работа/backups",
           "Имя архива site_backup_2025-04-18.tar.gz", "Формат tar.gz", "Исключить по маске *.log; node_modules/",
           "Зашифровать архив паролем", "Открыть папку после завершения", "Отмена Экспортировать"])

add(id="p16_uk_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="uk", font="DejaVu Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("uk", "cyrillic", "menu", "shortcuts", "list-view", "dark", "ellipsis", "apostrophe"), width=420,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=310",
         "--column=Дія", "--column=Клавіші",
         "Новий лист", "Ctrl+N", "Відповісти", "Ctrl+R", "Відповісти всім", "Ctrl+Shift+R",
         "Переслати…", "Ctrl+L", "Додати вкладення…", "Ctrl+Shift+A", "Позначити як прочитане", "M",
         "Перемістити до теки…", "", "Знайти в листах…", "Ctrl+K", "Зв’язатися з відправником…", "",
         "Вийти", "Ctrl+Q"],
    lines=["Новий лист Ctrl+N", "Відповісти Ctrl+R", "Відповісти всім Ctrl+Shift+R", "Переслати… Ctrl+L",
           "Додати вкладення… Ctrl+Shift+A", "Позначити як прочитане M", "Перемістити до теки…",
           "Знайти в листах… Ctrl+K", "Зв’язатися з відправником…", "Вийти Ctrl+Q"])

# ==========================================================================
# Latin-script controls
# ==========================================================================
add(id="p17_hr_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="hr", font="Cantarell", pt=10,
    palette="adwaita", tags=tags("hr", "latin", "dialog", "form", "registration", "caron", "acute-c",
                                 "d-stroke", "checkbox"),
    width=560,
    yad=["--form", "--text=<b>Prijava na radionicu</b>\n"
                   "Provjerite podatke prije slanja; potvrdu ćete dobiti e-poštom.\n"
                   "Broj mjesta je ograničen na dvadeset sudionika.",
         "--field=Ime i prezime", "Đurđica Kovačević",
         "--field=Mjesto", "Čakovec",
         "--field=Radionica:CB", "Keramika za početnike!Osnove fotografije!Šivanje i krojenje",
         "--field=Broj osoba", "2",
         "--field=Napomena", "Dolazim sa sinom Žarkom (šest godina)",
         "--field=Želim primati obavijesti o događanjima:CHK", "TRUE",
         "--button=Odustani:1", "--button=Pošalji prijavu:0"],
    lines=["Prijava na radionicu", "Provjerite podatke prije slanja; potvrdu ćete dobiti e-poštom.",
           "Broj mjesta je ograničen na dvadeset sudionika.", "Ime i prezime Đurđica Kovačević",
           "Mjesto Čakovec", "Radionica Keramika za početnike", "Broj osoba 2",
           "Napomena Dolazim sa sinom Žarkom (šest godina)", "Želim primati obavijesti o događanjima",
           "Odustani Pošalji prijavu"])

add(id="p18_ro_prose_qt_light_14px", kind="prose", renderer="qt6", lang="ro",
    font="Liberation Sans", px=14, palette="qt-paper", colors=QT_PAPER,
    tags=tags("ro", "latin", "notice", "comma-below", "breve", "circumflex", "romanian-quotes"), text=src('''
Anunț privind lucrările de reabilitare a blocului

Stimați locatari, vă informăm că lucrările de izolare termică a fațadei
încep luni, 7 aprilie, și vor dura aproximativ șase săptămâni. În această
perioadă, schelele vor fi montate pe partea dinspre strada Mureșului.

Vă rugăm să nu lăsați obiecte pe balcoane și să țineți ferestrele închise
în zilele în care se aplică tencuiala. Mașinile parcate lângă intrare
trebuie mutate până vineri seara. Pentru întrebări, sunați la administrator,
dl Ștefan Țurcanu, la 0745 555 218, sau lăsați un bilet la „Avizier”.
'''))

add(id="p19_de_prose_writer_serif_15px", kind="prose", renderer="lo-pdftoppm", lang="de",
    font="Liberation Serif", pt=11, palette="paper",
    tags=tags("de", "latin", "serif", "document", "letter", "umlauts", "eszett", "german-quotes", "dashes"),
    blocks=[("h", "Einladung zum Sommerfest der Kleingartenanlage „Sonnenblick“"),
            ("p", ["Liebe Gartenfreundinnen und Gartenfreunde, am Samstag, dem 21. Juni, feiern wir ab 15 Uhr",
                   "unser diesjähriges Sommerfest auf der Festwiese hinter dem Vereinsheim. Für Getränke, Kaffee",
                   "und Bratwürste ist gesorgt; über selbstgebackenen Kuchen freuen wir uns natürlich sehr."]),
            ("p", ["Für die Kinder gibt es eine Hüpfburg, Stockbrot am Lagerfeuer und um 17 Uhr ein Puppentheater.",
                   "Wer beim Auf- oder Abbau helfen möchte, trägt sich bitte bis zum 14. Juni in die Liste am",
                   "Schwarzen Brett ein – jede helfende Hand zählt! Bei Regen weichen wir ins Vereinsheim aus.",
                   "Fragen beantwortet gern Frau Schäfer (Parzelle 37, Tel. 0341 555 8190). Bis bald!"])])

add(id="p20_pl_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="pl", font="Cantarell", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("pl", "latin", "menu", "shortcuts", "list-view", "dark", "ellipsis", "ogonek", "acute",
              "dot-above", "l-stroke"), width=400,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=320",
         "--column=Polecenie", "--column=Skrót",
         "Nowy arkusz", "Ctrl+N", "Otwórz…", "Ctrl+O", "Zapisz", "Ctrl+S", "Zapisz jako…", "Ctrl+Shift+S",
         "Wstaw wiersz powyżej", "", "Usuń zaznaczone komórki", "Ctrl+-", "Znajdź i zamień…", "Ctrl+H",
         "Sortuj rosnąco", "", "Przelicz ponownie", "F9", "Właściwości dokumentu…", "",
         "Zakończ", "Ctrl+Q"],
    lines=["Nowy arkusz Ctrl+N", "Otwórz… Ctrl+O", "Zapisz Ctrl+S", "Zapisz jako… Ctrl+Shift+S",
           "Wstaw wiersz powyżej", "Usuń zaznaczone komórki Ctrl+-", "Znajdź i zamień… Ctrl+H", "Sortuj rosnąco",
           "Przelicz ponownie F9", "Właściwości dokumentu…", "Zakończ Ctrl+Q"])
