"""Items of the multilingual check set: a few pictures in languages that share letters with
Vietnamese (Romanian's ă, Croatian's đ), Vietnamese, and Cyrillic and Greek text beside Latin codes
and shortcuts, drawn by other renderers and fonts than the multilingual set's, kept for checking
choices made on that set.  Rendered like it:

    python3 native_render.py --content /path/to/bench/tuning-set/content_multilingual_check.py \\
        --set multilingual-check --out /work/sets/multilingual-check
"""
# flake8: noqa: F821  (add, src and the palettes come from native_render.py)

QT_PAPER = dict(window="#fbfaf6", base="#fbfaf6", text="#222222")
QT_NORD = dict(window="#2e3440", base="#2e3440", text="#d8dee9")


def tags(lang, script, *more):
    return ["lang:" + l for l in lang.split("+")] + ["script:" + script] + list(more)


add(id="k01_vi_prose_writer_serif_15px", kind="prose", renderer="lo-pdftocairo", lang="vi",
    font="DejaVu Serif", pt=11, palette="paper",
    tags=tags("vi", "latin", "serif", "document", "stacked-diacritics"),
    blocks=[("h", "Hướng dẫn đăng ký khóa học mùa thu"),
            ("p", ["Sinh viên đăng ký trực tuyến trên cổng thông tin của trường trước ngày 15 tháng 8.",
                   "Mỗi học phần có tối đa bốn mươi chỗ; khi lớp đã đủ, hệ thống sẽ tự động đưa",
                   "tên bạn vào danh sách chờ và gửi thư thông báo khi có chỗ trống."]),
            ("p", ["Nếu gặp sự cố, hãy liên hệ phòng đào tạo qua số 028 3812 4567 hoặc đến trực tiếp",
                   "tầng hai, tòa nhà A, từ thứ Hai đến thứ Sáu. Chúc các bạn một học kỳ thành công!"])])

add(id="k02_vi_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="vi", font="DejaVu Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("vi", "latin", "menu", "shortcuts", "list-view", "dark", "stacked-diacritics"), width=340,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=250",
         "--column=Lệnh", "--column=Phím tắt",
         "Thẻ mới", "Ctrl+T", "Mở tệp", "Ctrl+O", "Lưu tệp", "Ctrl+S", "Lưu thành", "Ctrl+Shift+S",
         "In tài liệu", "Ctrl+P", "Hoàn tác", "Ctrl+Z", "Tìm và thay thế", "Ctrl+H",
         "Cài đặt hiển thị", "", "Thoát", "Ctrl+Q"],
    lines=["Thẻ mới Ctrl+T", "Mở tệp Ctrl+O", "Lưu tệp Ctrl+S", "Lưu thành Ctrl+Shift+S",
           "In tài liệu Ctrl+P", "Hoàn tác Ctrl+Z", "Tìm và thay thế Ctrl+H", "Cài đặt hiển thị",
           "Thoát Ctrl+Q"])

add(id="k03_vi_prose_qt_dark_13px", kind="prose", renderer="qt6", lang="vi",
    font="DejaVu Sans", px=13, palette="qt-nord", colors=QT_NORD,
    tags=tags("vi", "latin", "notice", "dark", "stacked-diacritics"), text=src('''
Cập nhật phần mềm phiên bản 2.4

Bản cập nhật này sửa lỗi đồng bộ danh bạ và cải thiện tốc độ khởi động.
Dữ liệu của bạn được giữ nguyên; ứng dụng sẽ khởi động lại sau khi cài đặt.
Vui lòng không tắt máy trong khi quá trình này đang diễn ra.
'''))

add(id="k04_ro_prose_qt_light_14px", kind="prose", renderer="qt6", lang="ro",
    font="Noto Sans", px=14, palette="qt-paper", colors=QT_PAPER,
    tags=tags("ro", "latin", "notice", "breve", "comma-below"), text=src('''
Anunț privind întreruperea apei calde

Vă informăm că în zilele de marți și miercuri, între orele 9 și 16, furnizarea apei
calde va fi întreruptă pentru lucrări de întreținere la centrala termică. Ne cerem
scuze pentru neplăcerile create și vă mulțumim pentru înțelegere.
Asociația de proprietari, str. Mărășești nr. 12
'''))

add(id="k05_hr_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="hr", font="Noto Sans", pt=10,
    palette="adwaita", tags=tags("hr", "latin", "dialog", "settings", "form", "d-stroke", "checkbox"),
    width=520,
    yad=["--form", "--text=<b>Postavke računa</b>",
         "--field=Ime i prezime", "Đurđica Kovačević",
         "--field=Adresa e-pošte", "djurdjica.kovacevic@tvrtka.example",
         "--field=Jezik:CB", "Hrvatski!English",
         "--field=Šalji obavijesti e-poštom:CHK", "TRUE",
         "--button=Odustani:1", "--button=Spremi promjene:0"],
    lines=["Postavke računa", "Ime i prezime Đurđica Kovačević",
           "Adresa e-pošte djurdjica.kovacevic@tvrtka.example", "Jezik Hrvatski",
           "Šalji obavijesti e-poštom", "Odustani Spremi promjene"])

add(id="k06_de_prose_writer_sans_13px", kind="prose", renderer="lo-png", lang="de",
    font="DejaVu Sans", pt=10, palette="paper",
    tags=tags("de", "latin", "document", "umlauts"),
    blocks=[("h", "Änderungen im Fahrplan ab Dezember"),
            ("p", ["Ab dem 14. Dezember fahren die Züge zwischen Göttingen und Würzburg stündlich.",
                   "Die Haltestelle „Müllerstraße“ wird während der Bauarbeiten um 200 Meter verlegt;",
                   "Fahrgäste mit Rollstuhl nutzen bitte den Aufzug am Südausgang."])])

add(id="k07_ja_ui_gtk_light_13px_menu", kind="ui", renderer="gtk3-yad", lang="ja", font="Noto Sans CJK JP", pt=10,
    palette="adwaita", tags=tags("ja", "cjk", "kana", "han", "menu", "shortcuts", "list-view"), width=330,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=250",
         "--column=操作", "--column=ショートカット",
         "新しいタブ", "Ctrl+T", "ファイルを開く", "Ctrl+O", "上書き保存", "Ctrl+S",
         "名前を付けて保存", "Ctrl+Shift+S", "印刷", "Ctrl+P", "元に戻す", "Ctrl+Z",
         "検索と置換", "Ctrl+H", "表示の設定", "", "終了", "Ctrl+Q"],
    lines=["新しいタブ Ctrl+T", "ファイルを開く Ctrl+O", "上書き保存 Ctrl+S", "名前を付けて保存 Ctrl+Shift+S",
           "印刷 Ctrl+P", "元に戻す Ctrl+Z", "検索と置換 Ctrl+H", "表示の設定", "終了 Ctrl+Q"])

add(id="k08_zhs_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="zh-Hans", font="Noto Sans CJK SC",
    pt=10, palette="adwaita-dark", dark=True,
    tags=tags("zh-Hans", "cjk", "han", "menu", "shortcuts", "list-view", "dark"), width=320,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=230",
         "--column=命令", "--column=快捷键",
         "新建标签页", "Ctrl+T", "打开文件", "Ctrl+O", "保存文件", "Ctrl+S", "另存为", "Ctrl+Shift+S",
         "打印", "Ctrl+P", "撤销", "Ctrl+Z", "查找和替换", "Ctrl+H", "退出", "Ctrl+Q"],
    lines=["新建标签页 Ctrl+T", "打开文件 Ctrl+O", "保存文件 Ctrl+S", "另存为 Ctrl+Shift+S", "打印 Ctrl+P",
           "撤销 Ctrl+Z", "查找和替换 Ctrl+H", "退出 Ctrl+Q"])

add(id="k09_ko_ui_gtk_light_13px_menu", kind="ui", renderer="gtk3-yad", lang="ko", font="Noto Sans CJK KR", pt=10,
    palette="adwaita", tags=tags("ko", "cjk", "hangul", "menu", "shortcuts", "list-view"), width=320,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=230",
         "--column=명령", "--column=단축키",
         "새 탭", "Ctrl+T", "파일 열기", "Ctrl+O", "저장", "Ctrl+S", "다른 이름으로 저장", "Ctrl+Shift+S",
         "인쇄", "Ctrl+P", "실행 취소", "Ctrl+Z", "찾아 바꾸기", "Ctrl+H", "끝내기", "Ctrl+Q"],
    lines=["새 탭 Ctrl+T", "파일 열기 Ctrl+O", "저장 Ctrl+S", "다른 이름으로 저장 Ctrl+Shift+S", "인쇄 Ctrl+P",
           "실행 취소 Ctrl+Z", "찾아 바꾸기 Ctrl+H", "끝내기 Ctrl+Q"])

add(id="k10_ru_table_calc_codes_13px", kind="table", renderer="lo-png", app="calc", lang="ru",
    font="Liberation Sans", pt=10, palette="calc-grid", table_style="calc_grid",
    tags=tags("ru", "cyrillic", "spreadsheet", "grid", "shaded-header", "codes", "units", "numbers-right"),
    align="llrrl",
    header=["Код", "Товар", "Кол-во", "Сумма, ₽", "Поставщик"],
    rows=[["ЖК-207", "Монитор 27\" IPS", "4 шт.", "96 400,00", "ООО «Альфа»"],
          ["ПК-115", "Ноутбук 15,6\", 16 ГБ", "2 шт.", "138 900,00", "ИП Соколов"],
          ["КЛ-031", "Клавиатура USB, чёрная", "12 шт.", "14 280,00", "ООО «Альфа»"],
          ["ФН-440", "Наушники Bluetooth 5.3", "7 шт.", "20 930,00", "ТД «Север»"],
          ["СХ-902", "Кабель HDMI 2.1, 3 м", "25 шт.", "8 725,00", "ТД «Север»"]])

add(id="k11_bg_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="bg", font="DejaVu Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("bg", "cyrillic", "menu", "shortcuts", "list-view", "dark"), width=380,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=250",
         "--column=Команда", "--column=Клавиши",
         "Нов прозорец", "Ctrl+N", "Отваряне на файл", "Ctrl+O", "Запазване", "Ctrl+S",
         "Запазване като", "Ctrl+Shift+S", "Печат", "Ctrl+P", "Отмяна", "Ctrl+Z",
         "Търсене и замяна", "Ctrl+H", "Настройки на шрифта", "", "Изход", "Ctrl+Q"],
    lines=["Нов прозорец Ctrl+N", "Отваряне на файл Ctrl+O", "Запазване Ctrl+S",
           "Запазване като Ctrl+Shift+S", "Печат Ctrl+P", "Отмяна Ctrl+Z", "Търсене и замяна Ctrl+H",
           "Настройки на шрифта", "Изход Ctrl+Q"])

add(id="k12_ru_prose_writer_serif_15px", kind="prose", renderer="lo-pdftocairo", lang="ru",
    font="Liberation Serif", pt=11, palette="paper",
    tags=tags("ru", "cyrillic", "serif", "document", "yo"),
    blocks=[("h", "Правила пользования читальным залом"),
            ("p", ["Читальный зал открыт ежедневно с 9:00 до 21:00, кроме последней пятницы месяца.",
                   "Книги из фонда редких изданий выдаются только под залог читательского билета;",
                   "копировать их можно лишь с разрешения дежурного библиотекаря."]),
            ("p", ["Просим соблюдать тишину, отключать звук телефонов и не оставлять вещи без присмотра.",
                   "Ещё вопросы? Пишите на адрес zal@biblioteka.example или звоните: +7 812 555-01-23."])])

add(id="k13_el_prose_qt_light_13px", kind="prose", renderer="qt6", lang="el",
    font="Noto Sans", px=13, palette="qt-paper", colors=QT_PAPER,
    tags=tags("el", "greek", "notice", "shortcuts", "version"), text=src('''
Ενημέρωση εφαρμογής: έκδοση 3.2.1

Νέες δυνατότητες: εξαγωγή σε PDF (Ctrl+E) και αυτόματη αποθήκευση κάθε 5 λεπτά.
Διορθώθηκε το σφάλμα με τα αρχεία .docx μεγαλύτερα από 20 MB.
Η εφαρμογή θα επανεκκινηθεί μετά την εγκατάσταση.
'''))

add(id="k14_uk_log_xterm_light_13px", kind="code", renderer="xterm-xft", lang="uk",
    font="Liberation Mono", px=13, palette="xterm-light", bg="#ffffff", fg="#1e1e1e",
    prompt="oksana@pc:~/звіти$ ", command="cat підсумок.txt", final_prompt=True,
    tags=tags("uk", "cyrillic", "terminal", "prompt", "report", "apostrophe"),
    text=src('''
Звіт за березень 2025
Замовлень: 1 284 (+6,2 %)
Повернень: 37, з них через пошкодження: 9
Середній чек: 842,50 грн
Найпопулярніший товар: «Кав'ярка гейзерна, 300 мл»
'''))

add(id="k15_fr_prose_qt_light_14px", kind="prose", renderer="qt6", lang="fr",
    font="Noto Sans", px=14, palette="qt-paper", colors=QT_PAPER,
    tags=tags("fr", "latin", "notice", "french-spacing"), text=src('''
Mise à jour disponible : version 4.1

Nouveautés : export au format ODT, correction orthographique améliorée ; l’application
démarre deux fois plus vite. Voulez-vous l’installer maintenant ? Vos documents
ouverts seront enregistrés avant le redémarrage !
'''))
