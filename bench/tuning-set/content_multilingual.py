"""Items of the multilingual set: screen texts in languages other than English, drawn by real Linux
renderers (Qt 6, GTK 3, LibreOffice, xterm), for measuring recognition per script.  Rendered by
native_render.py from the development set's tools:

    python3 native_render.py --content /path/to/bench/tuning-set/content_multilingual.py \\
        --set multilingual --out /work/sets/multilingual

native_render.py runs this file with add(), src() and its palette constants (QT_LIGHT, QT_DARK,
QT_MONOKAI, HL_INTELLIJ_LIGHT, HL_DARCULA, HL_MONOKAI) already defined; its docstring lists the
item fields.  Ids: mNN_<language>_<kind>_<renderer>_<theme>_<px>[_2x].

Every item has lang (a BCP 47 code; "en+de" for a mixed item) and the tags "lang:<code>" (one per
language shown) and "script:<group>" with group one of latin, cyrillic, greek, cjk, mixed, so that
scores can be grouped by script.  Mixed items also carry "contains:<script>" for each script in them.

12 Latin (German, French, Spanish, Italian, Portuguese, Polish, Czech, Turkish, Vietnamese),
5 Cyrillic (Russian, Ukrainian), 2 Greek, 8 CJK (Simplified and Traditional Chinese, Japanese,
Korean; horizontal text only), 3 mixed (an English dialog with a German file name, English prose
quoting French titles, a table of city names in their own scripts) and 4 tables with non-English
cells (German and Spanish in LibreOffice Calc, Russian and Japanese in Qt).  Texts are precomposed
(NFC); CJK punctuation is the full-width form a native writer types.

Fonts: fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core, fonts-liberation2, fonts-cantarell,
fonts-crosextra-carlito.
"""
# flake8: noqa: F821  (add, src and the palettes come from native_render.py)

# Qt window colours used below.
QT_PAPER = dict(window="#fbfaf6", base="#fbfaf6", text="#222222")
QT_WHITE = dict(window="#ffffff", base="#ffffff", text="#1d1d1f")
QT_ADWAITA_DARK = dict(window="#242424", base="#242424", text="#e8e8e8")
QT_NORD = dict(window="#2e3440", base="#2e3440", text="#d8dee9")


def tags(lang, script, *more):
    """lang:X for each language in "a+b", script:Y, then the item's own tags."""
    return ["lang:" + l for l in lang.split("+")] + ["script:" + script] + list(more)


# ==========================================================================
# Latin script
# ==========================================================================
add(id="m01_de_prose_qt_light_14px", kind="prose", renderer="qt6", lang="de",
    font="Noto Sans", px=14, palette="qt-paper", colors=QT_PAPER,
    tags=tags("de", "latin", "notice", "umlauts", "german-quotes", "email", "dashes"), text=src('''
Hinweis zur Wartung am Wochenende

Am Samstag, dem 15. März, ist das Kundenportal von 22:00 bis 02:00 Uhr nicht
erreichbar. Während dieser Zeit werden die Datenbankserver auf größere Festplatten
umgezogen und alle Sicherungen überprüft. Bereits begonnene Überweisungen werden
nicht abgebrochen; sie erscheinen nach der Wartung in Ihrer Umsatzübersicht.

Die Schaltfläche „Zahlung freigeben“ ist in dieser Zeit ausgegraut. Bei Fragen
erreichen Sie unseren Kundendienst unter 0800 555 0142 (gebührenfrei) oder per
E-Mail an hilfe@stadtwerke-suederbrueck.example. Wir bitten um Verständnis für
die Unannehmlichkeiten – vielen Dank für Ihre Geduld!
'''))

add(id="m02_de_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="de", font="Noto Sans", pt=10,
    palette="adwaita", tags=tags("de", "latin", "dialog", "settings", "form", "umlauts", "checkbox"),
    width=520,
    yad=["--form", "--text=<b>Einstellungen</b>",
         "--field=Erscheinungsbild:CB", "Dunkel (Standard)!Hell!Wie im System",
         "--field=Schriftgröße", "12 pt",
         "--field=Sprache:CB", "Deutsch (Österreich)!Deutsch (Schweiz)!English",
         "--field=Speicherort für Downloads", "/home/jörg/Downloads",
         "--field=Beim Start nach Aktualisierungen suchen:CHK", "TRUE",
         "--field=Größe und Position der Fenster merken:CHK", "FALSE",
         "--button=Zurücksetzen:2", "--button=Abbrechen:1", "--button=Übernehmen:0"],
    lines=["Einstellungen", "Erscheinungsbild Dunkel (Standard)", "Schriftgröße 12 pt",
           "Sprache Deutsch (Österreich)", "Speicherort für Downloads /home/jörg/Downloads",
           "Beim Start nach Aktualisierungen suchen", "Größe und Position der Fenster merken",
           "Zurücksetzen Abbrechen Übernehmen"])

# Writer: one string per shown line; «i|..» italic, «b|..» bold, «c|..» monospace; other guillemets
# are French or Russian quotation marks and part of the text.
add(id="m03_fr_prose_writer_serif_15px", kind="prose", renderer="lo-pdftocairo", lang="fr",
    font="Liberation Serif", pt=11, palette="paper",
    tags=tags("fr", "latin", "serif", "document", "guillemets", "ligature-oe", "numbers"),
    blocks=[("h", "Compte rendu de la réunion du conseil de quartier"),
            ("p", ["Le conseil s’est réuni le mercredi 12 février à 18 h 30, dans la salle des fêtes de la mairie.",
                   "Étaient présents : Mme Lefèvre (présidente), M. Girard, Mme Benoît et M. Ferrière.",
                   "Le projet de réaménagement de la place Saint-Éloi, au cœur du quartier, a été présenté",
                   "par le service d’urbanisme : les arbres malades seront remplacés, la façade de l’église",
                   "sera nettoyée et une piste cyclable reliera la gare à l’école. Coût estimé : 184 500 €."]),
            ("p", ["Plusieurs habitants ont exprimé leur inquiétude quant au stationnement pendant les travaux.",
                   "La mairie s’engage à publier un calendrier précis avant la fin du mois ; la prochaine réunion",
                   "aura lieu le jeudi 13 mars. « Nous voulons que chacun puisse donner son avis », a conclu",
                   "la présidente. Ça se passera, comme d’habitude, à la même heure."])])

add(id="m04_fr_ui_gtk_dark_13px", kind="ui", renderer="gtk3-yad", lang="fr", font="Cantarell", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("fr", "latin", "dialog", "icon", "guillemets", "apostrophe", "checkbox"), width=560,
    yad=["--image=dialog-question",
         "--text=<b>Enregistrer les modifications de « Budget prévisionnel 2025.ods » ?</b>\n"
         "Si vous n’enregistrez pas, les modifications des 5 dernières minutes\n"
         "seront définitivement perdues.",
         "--form", "--field=Toujours créer une copie de sécurité:CHK", "FALSE",
         "--button=Fermer sans enregistrer:2", "--button=Annuler:1", "--button=Enregistrer:0"],
    lines=["Enregistrer les modifications de « Budget prévisionnel 2025.ods » ?",
           "Si vous n’enregistrez pas, les modifications des 5 dernières minutes",
           "seront définitivement perdues.",
           "Toujours créer une copie de sécurité",
           "Fermer sans enregistrer Annuler Enregistrer"])

add(id="m05_es_ui_gtk_light_12px_menu", kind="ui", renderer="gtk3-yad", lang="es", font="DejaVu Sans",
    pt=9, palette="adwaita", tags=tags("es", "latin", "menu", "shortcuts", "list-view", "small", "ellipsis"),
    width=360,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=262",
         "--column=Acción", "--column=Atajo",
         "Nueva pestaña", "Ctrl+T", "Nueva ventana privada", "Ctrl+Mayús+P",
         "Abrir archivo…", "Ctrl+O", "Guardar página como…", "Ctrl+S",
         "Añadir a marcadores…", "Ctrl+D", "Imprimir…", "Ctrl+P",
         "Buscar en la página…", "Ctrl+F", "Historial", "Ctrl+H",
         "Configuración", "", "Salir", "Ctrl+Mayús+Q"],
    lines=["Nueva pestaña Ctrl+T", "Nueva ventana privada Ctrl+Mayús+P", "Abrir archivo… Ctrl+O",
           "Guardar página como… Ctrl+S", "Añadir a marcadores… Ctrl+D", "Imprimir… Ctrl+P",
           "Buscar en la página… Ctrl+F", "Historial Ctrl+H", "Configuración", "Salir Ctrl+Mayús+Q"])

add(id="m06_it_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="it", font="Noto Sans", pt=10,
    palette="adwaita", tags=tags("it", "latin", "dialog", "settings", "form", "apostrophe", "checkbox"),
    width=540,
    yad=["--form", "--text=<b>Impostazioni di sincronizzazione</b>\n"
                   "Scegli quali dati sincronizzare tra i dispositivi collegati all’account.",
         "--field=Account", "giulia.ricci@posta.example",
         "--field=Frequenza:CB", "Ogni ora!Ogni giorno!Solo manualmente",
         "--field=Qualità delle foto:CB", "Originale!Alta (più veloce)!Media",
         "--field=Priorità:CB", "Normale!Bassa",
         "--field=Sincronizza anche quando la batteria è scarica:CHK", "FALSE",
         "--field=Mostra una notifica al termine:CHK", "TRUE",
         "--button=Più tardi:1", "--button=Salva:0"],
    lines=["Impostazioni di sincronizzazione",
           "Scegli quali dati sincronizzare tra i dispositivi collegati all’account.",
           "Account giulia.ricci@posta.example", "Frequenza Ogni ora", "Qualità delle foto Originale",
           "Priorità Normale", "Sincronizza anche quando la batteria è scarica",
           "Mostra una notifica al termine", "Più tardi Salva"])

add(id="m07_pt_prose_writer_sans_13px", kind="prose", renderer="lo-png", lang="pt",
    font="DejaVu Sans", pt=10, palette="paper",
    tags=tags("pt", "latin", "document", "notice", "email", "tilde"),
    blocks=[("h", "Aviso aos condóminos: obras na cobertura"),
            ("p", ["Informamos que as obras de impermeabilização da cobertura começam na segunda-feira,",
                   "dia 7 de abril, e deverão terminar até ao final de maio. Durante esse período, o acesso",
                   "ao terraço estará fechado e os elevadores poderão ficar parados por curtos períodos,",
                   "sempre entre as 10h00 e as 12h00. No âmbito do contrato, a empresa responsável também",
                   "vai reparar as caleiras e os rufos das chaminés."]),
            ("p", ["Pedimos que não deixem bicicletas nem vasos junto às escadas de emergência. Mais",
                   "informações serão afixadas no átrio. A administração agradece a compreensão de todos;",
                   "dúvidas ou reclamações podem ser enviadas para administracao@edificio-aurora.example",
                   "ou entregues na portaria, de segunda a sexta-feira. Você também pode ligar 213 456 789."])])

add(id="m08_pl_prose_xterm_light_13px", kind="prose", renderer="xterm-xft", lang="pl",
    font="Liberation Mono", px=13, palette="xterm-light", bg="#ffffff", fg="#1a1a1a",
    prompt="ola@laptop:~/dokumenty$ ", command="cat ogłoszenie.txt", final_prompt=True,
    tags=tags("pl", "latin", "terminal", "prompt", "ogonek", "polish-quotes"), text=src('''
Szanowni Państwo,

w związku z wymianą instalacji gazowej w budynku przy ulicy Źródlanej 14
dostawa gazu zostanie wstrzymana we wtorek 18 marca od 8:00 do 16:00.
Prosimy o udostępnienie mieszkań ekipie technicznej. Jeśli nie mogą
Państwo być wtedy w domu, prosimy o kontakt z zarządcą: tel. 600 123 456.

Za utrudnienia serdecznie przepraszamy.
Zarząd Wspólnoty Mieszkaniowej „Żółty Dom”
'''))

add(id="m09_cs_ui_gtk_light_12px", kind="ui", renderer="gtk3-yad", lang="cs", font="DejaVu Sans", pt=9,
    palette="adwaita", tags=tags("cs", "latin", "dialog", "print", "form", "haceks", "checkbox", "small"),
    width=460,
    yad=["--form", "--text=<b>Nastavení tisku</b>",
         "--field=Tiskárna:CB", "HP LaserJet v kanceláři 204!Uložit jako PDF",
         "--field=Počet kopií", "2",
         "--field=Rozsah stránek", "1–3, 7",
         "--field=Orientace:CB", "Na výšku!Na šířku",
         "--field=Okraje:CB", "Podle nastavení dokumentů!Žádné",
         "--field=Oboustranný tisk:CHK", "TRUE",
         "--field=Tisknout pouze černobíle:CHK", "FALSE",
         "--button=Náhled:2", "--button=Zrušit:1", "--button=Tisknout:0"],
    lines=["Nastavení tisku", "Tiskárna HP LaserJet v kanceláři 204", "Počet kopií 2",
           "Rozsah stránek 1–3, 7", "Orientace Na výšku", "Okraje Podle nastavení dokumentů",
           "Oboustranný tisk", "Tisknout pouze černobíle", "Náhled Zrušit Tisknout"])

add(id="m10_tr_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="tr", font="Noto Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("tr", "latin", "menu", "shortcuts", "list-view", "dotted-i", "ellipsis"), width=330,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=290",
         "--column=Eylem", "--column=Kısayol",
         "Yeni Sekme", "Ctrl+T", "Dosya Aç…", "Ctrl+O", "Farklı Kaydet…", "Ctrl+Shift+S",
         "İçe Aktar…", "Ctrl+I", "Yazdır…", "Ctrl+P", "Geri Al", "Ctrl+Z", "Yinele", "Ctrl+Y",
         "Tümünü Seç", "Ctrl+A", "Bul ve Değiştir…", "Ctrl+H", "Görünüm Ayarları", "",
         "Çıkış", "Ctrl+Q"],
    lines=["Yeni Sekme Ctrl+T", "Dosya Aç… Ctrl+O", "Farklı Kaydet… Ctrl+Shift+S", "İçe Aktar… Ctrl+I",
           "Yazdır… Ctrl+P", "Geri Al Ctrl+Z", "Yinele Ctrl+Y", "Tümünü Seç Ctrl+A",
           "Bul ve Değiştir… Ctrl+H", "Görünüm Ayarları", "Çıkış Ctrl+Q"])

add(id="m11_vi_prose_qt_light_15px", kind="prose", renderer="qt6", lang="vi",
    font="Noto Sans", px=15, palette="qt-white", colors=QT_WHITE,
    tags=tags("vi", "latin", "notice", "stacked-diacritics"), text=src('''
Thông báo lịch nghỉ Tết Nguyên Đán

Công ty xin thông báo lịch nghỉ Tết năm nay bắt đầu từ thứ Bảy, ngày 25 tháng 1
và kết thúc vào hết Chủ nhật, ngày 2 tháng 2. Nhân viên trở lại làm việc bình
thường từ thứ Hai, ngày 3 tháng 2.

Trong thời gian nghỉ, đội ngũ kỹ thuật và bộ phận hỗ trợ khách hàng vẫn trực qua
số điện thoại 1900 6868 từ 8 giờ đến 17 giờ. Mọi yêu cầu gửi qua thư điện tử sẽ
được trả lời sau kỳ nghỉ. Chúc quý khách và gia đình những ngày Tết đầm ấm,
một năm mới an khang, thịnh vượng!
'''))

add(id="m12_vi_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="vi", font="Noto Sans", pt=10,
    palette="adwaita", tags=tags("vi", "latin", "dialog", "account", "form", "stacked-diacritics", "checkbox"),
    width=540,
    yad=["--form", "--text=<b>Cài đặt tài khoản</b>",
         "--field=Họ và tên", "Nguyễn Thị Hương",
         "--field=Địa chỉ thư điện tử", "huong.nguyen@congty.example",
         "--field=Ngôn ngữ:CB", "Tiếng Việt!English",
         "--field=Múi giờ:CB", "(UTC+07:00) Hà Nội, Băng Cốc!(UTC+08:00) Singapore",
         "--field=Nhận thông báo qua thư điện tử:CHK", "TRUE",
         "--field=Tự động đăng xuất sau 30 phút:CHK", "FALSE",
         "--button=Hủy:1", "--button=Lưu thay đổi:0"],
    lines=["Cài đặt tài khoản", "Họ và tên Nguyễn Thị Hương",
           "Địa chỉ thư điện tử huong.nguyen@congty.example", "Ngôn ngữ Tiếng Việt",
           "Múi giờ (UTC+07:00) Hà Nội, Băng Cốc", "Nhận thông báo qua thư điện tử",
           "Tự động đăng xuất sau 30 phút", "Hủy Lưu thay đổi"])

# ==========================================================================
# Cyrillic script
# ==========================================================================
add(id="m13_ru_prose_qt_dark_14px", kind="prose", renderer="qt6", lang="ru",
    font="Noto Sans", px=14, palette="qt-adwaita-dark", colors=QT_ADWAITA_DARK,
    tags=tags("ru", "cyrillic", "notice", "dark", "guillemets", "yo"), text=src('''
Объявление для жильцов дома № 17

Уважаемые соседи! В четверг, 20 марта, с 9:00 до 18:00 в подъезде будут
менять стояки холодного и горячего водоснабжения. Воды в квартирах не будет
весь день, поэтому просим заранее сделать запас.

Рабочим понадобится доступ к трубам в ванных комнатах квартир 1–48.
Если вас не будет дома, оставьте ключ у старшей по подъезду, Елены Юрьевны
(кв. 12), или позвоните ей по телефону +7 912 345-67-89. Если работы
затянутся, мы сообщим об этом ещё раз.

Спасибо за понимание! Управляющая компания «Жилсервис-Восток»
'''))

add(id="m14_ru_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="ru", font="Noto Sans", pt=10,
    palette="adwaita", tags=tags("ru", "cyrillic", "dialog", "settings", "form", "checkbox"), width=560,
    yad=["--form", "--text=<b>Параметры резервного копирования</b>",
         "--field=Папка для копий", "/media/backup/Документы",
         "--field=Расписание:CB", "Каждый день в 02:00!Каждую неделю!Вручную",
         "--field=Хранить копии (дней)", "30",
         "--field=Сжатие:CB", "Среднее (рекомендуется)!Без сжатия!Максимальное",
         "--field=Шифровать архив паролем:CHK", "TRUE",
         "--field=Исключить временные файлы:CHK", "TRUE",
         "--button=Проверить сейчас:2", "--button=Отмена:1", "--button=Сохранить:0"],
    lines=["Параметры резервного копирования", "Папка для копий /media/backup/Документы",
           "Расписание Каждый день в 02:00", "Хранить копии (дней) 30", "Сжатие Среднее (рекомендуется)",
           "Шифровать архив паролем", "Исключить временные файлы", "Проверить сейчас Отмена Сохранить"])

add(id="m15_uk_prose_writer_serif_15px", kind="prose", renderer="lo-pdftoppm", lang="uk",
    font="Noto Serif", pt=11, palette="paper",
    tags=tags("uk", "cyrillic", "serif", "document", "notice", "apostrophe"),
    blocks=[("h", "Оголошення про тимчасове відключення електроенергії"),
            ("p", ["Шановні мешканці! У зв’язку з плановим ремонтом трансформаторної підстанції",
                   "у п’ятницю, 14 березня, з 10:00 до 15:00 буде відключено електроенергію в будинках",
                   "№ 3, 5 та 7 на вулиці Грушевського. Ліфти в цей час не працюватимуть."]),
            ("p", ["Просимо заздалегідь зарядити телефони та вимкнути з мережі чутливу побутову техніку.",
                   "Якщо роботи завершаться раніше, живлення буде відновлено без додаткового попередження.",
                   "Оголошення також розміщено на ґанку кожного під’їзду. Якщо у вас є запитання,",
                   "телефонуйте диспетчерській службі: 0 800 123 456 (цілодобово, безкоштовно)."])])

add(id="m16_uk_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="uk", font="Noto Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("uk", "cyrillic", "menu", "shortcuts", "list-view", "dark", "ellipsis"), width=400,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=290",
         "--column=Дія", "--column=Комбінація",
         "Створити документ", "Ctrl+N", "Відкрити…", "Ctrl+O", "Зберегти", "Ctrl+S",
         "Зберегти як…", "Ctrl+Shift+S", "Експортувати в PDF…", "",
         "Вставити рисунок з галереї…", "Ctrl+Shift+G", "Пошук і заміна…", "Ctrl+H",
         "Історія змін", "Ctrl+Alt+H", "Перевірити, чи є оновлення", "", "Вийти з програми", "Ctrl+Q"],
    lines=["Створити документ Ctrl+N", "Відкрити… Ctrl+O", "Зберегти Ctrl+S", "Зберегти як… Ctrl+Shift+S",
           "Експортувати в PDF…", "Вставити рисунок з галереї… Ctrl+Shift+G", "Пошук і заміна… Ctrl+H",
           "Історія змін Ctrl+Alt+H", "Перевірити, чи є оновлення", "Вийти з програми Ctrl+Q"])

add(id="m17_ru_log_xterm_dark_12px", kind="code", renderer="xterm-xft", lang="ru",
    font="DejaVu Sans Mono", px=12, palette="xterm-tango-dark", bg="#2e3436", fg="#eeeeec",
    prompt="dima@srv-buh:~/отчёты$ ", color_prompt=True, command="tail -n 7 выгрузка.log",
    final_prompt=True, tags=tags("ru", "cyrillic", "terminal", "prompt", "ansi-color", "log", "dark", "yo"),
    text=src('''
2025-03-12 09:41:07 ИНФО   Запуск службы выгрузки отчётов (версия 4.2.1)
2025-03-12 09:41:08 ИНФО   Подключение к базе «Бухгалтерия» установлено
2025-03-12 09:41:15 ПРЕД   Файл «Счёт-фактура №318.pdf» уже существует, будет перезаписан
2025-03-12 09:41:16 ОШИБКА Не удалось отправить письмо: сервер smtp.example.ru недоступен
2025-03-12 09:41:46 ИНФО   Повторная попытка через 30 секунд (1 из 3)
2025-03-12 09:42:17 ИНФО   Письмо отправлено: 3 вложения, 1,8 МБ
2025-03-12 09:42:17 ИНФО   Работа завершена за 1 мин 10 с
'''))

# ==========================================================================
# Greek script
# ==========================================================================
add(id="m18_el_prose_qt_light_13px_2x", kind="prose", renderer="qt6", lang="el",
    font="Noto Sans", px=13, scale=2, palette="qt-paper", colors=QT_PAPER,
    tags=tags("el", "greek", "notice", "hidpi", "tonos", "dialytika"), text=src('''
Ανακοίνωση για την αλλαγή ωραρίου

Από τη Δευτέρα 7 Απριλίου η βιβλιοθήκη του δήμου θα λειτουργεί με νέο ωράριο:
Δευτέρα έως Παρασκευή 08:30–20:00 και Σάββατο 09:00–14:00. Την Κυριακή
η βιβλιοθήκη θα παραμένει κλειστή.

Οι δανεισμοί που λήγουν κατά τη διάρκεια των εορτών του Πάσχα παρατείνονται
αυτόματα έως τις 28 Απριλίου. Για περισσότερες πληροφορίες επικοινωνήστε
μαζί μας στο 210 555 1234 ή στείλτε μήνυμα στο vivliothiki@dimos.example.

Η προϊσταμένη της βιβλιοθήκης
Ελένη Καραγιάννη
'''))

add(id="m19_el_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="el", font="DejaVu Sans", pt=10,
    palette="adwaita", tags=tags("el", "greek", "dialog", "settings", "privacy", "form", "checkbox"),
    width=600,
    yad=["--form", "--text=<b>Απόρρητο και ασφάλεια</b>\n"
                   "Επιλέξτε ποια δεδομένα θα αποθηκεύονται σε αυτόν τον υπολογιστή.",
         "--field=Ιστορικό περιήγησης:CB", "Διατήρηση για 90 ημέρες!Διαγραφή κατά την έξοδο!Ποτέ",
         "--field=Ζώνη ώρας:CB", "Αθήνα (UTC+02:00)!Λευκωσία (UTC+02:00)",
         "--field=Αποθήκευση κωδικών πρόσβασης:CHK", "TRUE",
         "--field=Αποστολή αναφορών σφαλμάτων:CHK", "FALSE",
         "--field=Αποκλεισμός αναδυόμενων παραθύρων:CHK", "TRUE",
         "--button=Εκκαθάριση δεδομένων:2", "--button=Άκυρο:1", "--button=Εφαρμογή:0"],
    lines=["Απόρρητο και ασφάλεια", "Επιλέξτε ποια δεδομένα θα αποθηκεύονται σε αυτόν τον υπολογιστή.",
           "Ιστορικό περιήγησης Διατήρηση για 90 ημέρες", "Ζώνη ώρας Αθήνα (UTC+02:00)",
           "Αποθήκευση κωδικών πρόσβασης", "Αποστολή αναφορών σφαλμάτων",
           "Αποκλεισμός αναδυόμενων παραθύρων", "Εκκαθάριση δεδομένων Άκυρο Εφαρμογή"])

# ==========================================================================
# CJK (horizontal text only)
# ==========================================================================
add(id="m20_zhs_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="zh-Hans",
    font="Noto Sans CJK SC", pt=10, palette="adwaita",
    tags=tags("zh-Hans", "cjk", "han", "dialog", "settings", "form", "fullwidth-punct", "checkbox"),
    width=480,
    yad=["--form", "--text=<b>首选项</b>\n更改将在重新启动应用程序后生效。",
         "--field=界面语言:CB", "简体中文!English!日本語",
         "--field=默认保存位置", "/home/wang/文档",
         "--field=自动保存间隔（分钟）", "10",
         "--field=主题:CB", "跟随系统!浅色!深色",
         "--field=启动时检查更新:CHK", "TRUE",
         "--field=发送匿名使用统计:CHK", "FALSE",
         "--button=恢复默认:2", "--button=取消:1", "--button=确定:0"],
    lines=["首选项", "更改将在重新启动应用程序后生效。", "界面语言 简体中文", "默认保存位置 /home/wang/文档",
           "自动保存间隔（分钟） 10", "主题 跟随系统", "启动时检查更新", "发送匿名使用统计",
           "恢复默认 取消 确定"])

add(id="m21_zhs_prose_qt_light_15px", kind="prose", renderer="qt6", lang="zh-Hans",
    font="Noto Sans CJK SC", px=15, palette="qt-white", colors=QT_WHITE,
    tags=tags("zh-Hans", "cjk", "han", "notice", "fullwidth-punct"), text=src('''
关于系统升级的通知

各位同事：
为提高办公系统的稳定性，信息技术部将于本周六（3月15日）晚上8点至次日凌晨2点
对邮件服务器和文件共享平台进行升级。升级期间，上述服务将暂停使用。

请大家在周五下班前保存好正在编辑的文件，并退出所有客户端。如有疑问，
请拨打内线电话 8021 联系值班人员。感谢您的理解与配合！
'''))

add(id="m22_zht_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="zh-Hant",
    font="Noto Sans CJK TC", pt=10, palette="adwaita-dark", dark=True,
    tags=tags("zh-Hant", "cjk", "han", "menu", "shortcuts", "list-view", "dark", "ellipsis"), width=320,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=300",
         "--column=動作", "--column=快速鍵",
         "開新分頁", "Ctrl+T", "開啟舊檔…", "Ctrl+O", "儲存檔案", "Ctrl+S", "另存新檔…", "Ctrl+Shift+S",
         "列印…", "Ctrl+P", "尋找與取代…", "Ctrl+H", "復原", "Ctrl+Z", "重做", "Ctrl+Y",
         "偏好設定", "", "結束程式", "Ctrl+Q"],
    lines=["開新分頁 Ctrl+T", "開啟舊檔… Ctrl+O", "儲存檔案 Ctrl+S", "另存新檔… Ctrl+Shift+S",
           "列印… Ctrl+P", "尋找與取代… Ctrl+H", "復原 Ctrl+Z", "重做 Ctrl+Y", "偏好設定", "結束程式 Ctrl+Q"])

add(id="m23_zht_prose_writer_sans_15px", kind="prose", renderer="lo-pdftocairo", lang="zh-Hant",
    font="Noto Sans", font_asian="Noto Sans CJK TC", lang_asian="zh-TW", pt=11, palette="paper",
    tags=tags("zh-Hant", "cjk", "han", "document", "notice", "fullwidth-punct"),
    blocks=[("h", "圖書館暑期開放時間公告"),
            ("p", ["本館自七月一日起實施暑期開放時間：週一至週五上午九時至晚上九時，",
                   "週六及週日上午九時至下午五時。國定假日休館，如有異動將另行公告。"]),
            ("p", ["暑假期間每位讀者可借閱圖書二十冊，借期為四週，可線上續借一次。",
                   "逾期未還者，將暫停借閱權利至歸還為止。詳情請洽服務台或撥打 (02) 2345-6789。"])])

add(id="m24_ja_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="ja",
    font="Noto Sans CJK JP", pt=10, palette="adwaita",
    tags=tags("ja", "cjk", "kana", "han", "dialog", "icon", "file-name", "checkbox"), width=520,
    yad=["--image=dialog-question",
         "--text=<b>変更を保存しますか？</b>\n「見積書（2025年3月）.docx」への変更は、保存しないと失われます。",
         "--form", "--field=次回から確認しない:CHK", "FALSE",
         "--button=保存しない:2", "--button=キャンセル:1", "--button=保存:0"],
    lines=["変更を保存しますか？", "「見積書（2025年3月）.docx」への変更は、保存しないと失われます。",
           "次回から確認しない", "保存しない キャンセル 保存"])

add(id="m25_ja_prose_qt_dark_14px", kind="prose", renderer="qt6", lang="ja",
    font="Noto Sans CJK JP", px=14, palette="qt-nord-dark", colors=QT_NORD,
    tags=tags("ja", "cjk", "kana", "han", "notice", "dark", "fullwidth-punct"), text=src('''
メンテナンスのお知らせ

いつも当サービスをご利用いただき、ありがとうございます。
3月22日（土）午前2時から午前6時まで、サーバーの定期メンテナンスを行います。
メンテナンス中は、ログインおよびデータの同期がご利用いただけません。

作業が予定より早く終了した場合は、その時点でサービスを再開いたします。
ご不便をおかけしますが、ご理解とご協力をお願い申し上げます。
'''))

add(id="m26_ko_ui_gtk_dark_13px", kind="ui", renderer="gtk3-yad", lang="ko",
    font="Noto Sans CJK KR", pt=10, palette="adwaita-dark", dark=True,
    tags=tags("ko", "cjk", "hangul", "dialog", "settings", "form", "dark", "checkbox"), width=480,
    yad=["--form", "--text=<b>알림 설정</b>\n받고 싶은 알림의 종류를 선택하세요.",
         "--field=이메일 주소", "minji.kim@example.kr",
         "--field=알림 빈도:CB", "즉시!하루에 한 번!일주일에 한 번",
         "--field=방해 금지 시간", "22:00–07:00",
         "--field=새 댓글 알림:CHK", "TRUE",
         "--field=보안 경고 알림:CHK", "TRUE",
         "--field=마케팅 정보 수신:CHK", "FALSE",
         "--button=취소:1", "--button=저장:0"],
    lines=["알림 설정", "받고 싶은 알림의 종류를 선택하세요.", "이메일 주소 minji.kim@example.kr",
           "알림 빈도 즉시", "방해 금지 시간 22:00–07:00", "새 댓글 알림", "보안 경고 알림",
           "마케팅 정보 수신", "취소 저장"])

add(id="m27_ko_prose_qt_light_14px", kind="prose", renderer="qt6", lang="ko",
    font="Noto Sans CJK KR", px=14, palette="qt-paper", colors=QT_PAPER,
    tags=tags("ko", "cjk", "hangul", "notice"), text=src('''
도서관 이용 안내

다음 주 월요일(3월 17일)부터 열람실 좌석 예약 방법이 바뀝니다.
앞으로는 입구의 키오스크 대신 모바일 앱에서 예약해야 하며, 예약한 좌석은
30분 안에 확인하지 않으면 자동으로 취소됩니다.

자세한 내용은 도서관 홈페이지의 공지사항을 참고하시기 바랍니다.
문의: 02-123-4567 (평일 오전 9시~오후 6시)
'''))

# ==========================================================================
# Mixed lines
# ==========================================================================
add(id="m28_mix_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="en+de", font="Cantarell", pt=10,
    palette="adwaita", tags=tags("en+de", "mixed", "contains:latin", "dialog", "icon", "file-name",
                                 "umlauts", "quotes", "checkbox"), width=560,
    yad=["--image=dialog-question",
         "--text=<b>Move “Jahresabschluss_Bäckerei_Müller_2024.pdf” to the Trash?</b>\n"
         "It is in “Dokumente/Steuerbüro/Mandanten” and was modified 3 days ago (1.2 MB).",
         "--form", "--field=Don't ask again:CHK", "FALSE",
         "--button=Cancel:1", "--button=Move to Trash:0"],
    lines=["Move “Jahresabschluss_Bäckerei_Müller_2024.pdf” to the Trash?",
           "It is in “Dokumente/Steuerbüro/Mandanten” and was modified 3 days ago (1.2 MB).",
           "Don't ask again", "Cancel Move to Trash"])

add(id="m29_mix_prose_writer_sans_15px_2x", kind="prose", renderer="lo-pdftoppm", lang="en+fr",
    font="Carlito", pt=11, scale=2, palette="paper",
    tags=tags("en+fr", "mixed", "contains:latin", "document", "hidpi", "italic", "titles"),
    blocks=[("h", "Reading group: notes for March"),
            ("p", ["This month we read «i|L’Élégance du hérisson» by Muriel Barbery, in the 2006 Gallimard edition.",
                   "Several members compared it with Proust’s «i|À la recherche du temps perdu» and found the",
                   "concierge, Renée, more convincing than the philosophising teenager, Paloma."]),
            ("p", ["Next month: «i|Le Petit Prince» by Saint-Exupéry, read in French if you can. Margaux will",
                   "bring copies of «i|Les Misérables, tome I : Fantine» for anyone who wants to start early;",
                   "Hugo’s chapter titles such as “Un juste” and “La chute” are worth a look."])])

add(id="m30_mix_table_qt_grid_13px", kind="table", renderer="qt6", lang="mul", font="Noto Sans", px=13,
    palette="qt-fusion-light", table_style="qt_grid", grid=True, bold_header=True,
    colors=dict(window="#efefef", base="#ffffff", text="#000000"),
    tags=tags("en+de+pl+cs+tr+vi+pt+ru+uk+el+zh-Hans+zh-Hant+ja+ko", "mixed", "contains:latin",
              "contains:cyrillic", "contains:greek", "contains:cjk", "grid", "city-names", "font-fallback"),
    align="llllr",
    header=["City", "Local name", "Country", "Time zone", "UTC offset"],
    rows=[["Munich", "München", "Germany", "Europe/Berlin", "+01:00"],
          ["Krakow", "Kraków", "Poland", "Europe/Warsaw", "+01:00"],
          ["Pilsen", "Plzeň", "Czechia", "Europe/Prague", "+01:00"],
          ["Lisbon", "Lisboa", "Portugal", "Europe/Lisbon", "+00:00"],
          ["Istanbul", "İstanbul", "Türkiye", "Europe/Istanbul", "+03:00"],
          ["Moscow", "Москва", "Russia", "Europe/Moscow", "+03:00"],
          ["Kyiv", "Київ", "Ukraine", "Europe/Kyiv", "+02:00"],
          ["Athens", "Αθήνα", "Greece", "Europe/Athens", "+02:00"],
          ["Hanoi", "Hà Nội", "Vietnam", "Asia/Ho_Chi_Minh", "+07:00"],
          ["Beijing", "北京", "China", "Asia/Shanghai", "+08:00"],
          ["Taipei", "臺北", "Taiwan", "Asia/Taipei", "+08:00"],
          ["Tokyo", "東京", "Japan", "Asia/Tokyo", "+09:00"],
          ["Seoul", "서울", "South Korea", "Asia/Seoul", "+09:00"]])

# ==========================================================================
# Tables with non-English cells
# ==========================================================================
# German numbers (1.234,56) and percentages are text cells here, as typed; the sums are consistent.
add(id="m31_de_table_calc_title_13px", kind="table", renderer="lo-png", app="calc", lang="de",
    font="Liberation Sans", pt=10, palette="calc-grid", table_style="calc_grid",
    tags=tags("de", "latin", "spreadsheet", "title", "grid", "shaded-header", "german-numbers",
              "numbers-right", "umlauts"), align="lrrrrr",
    title="Umsätze nach Filiale, 1. Quartal 2025 (in €)",
    header=["Filiale", "Januar", "Februar", "März", "Summe", "Veränderung"],
    rows=[["Düsseldorf", "48.215,30", "45.902,10", "51.377,85", "145.495,25", "+3,4 %"],
          ["Köln-Mülheim", "39.880,00", "41.254,60", "38.917,45", "120.052,05", "-1,4 %"],
          ["Lüneburg", "21.406,75", "19.988,20", "23.541,90", "64.936,85", "-1,9 %"],
          ["Würzburg", "33.129,40", "30.765,15", "34.980,00", "98.874,55", "+1,6 %"],
          ["Gießen", "17.352,60", "18.004,35", "16.870,25", "52.227,20", "-1,6 %"],
          ["Summe", "159.984,05", "155.914,40", "165.687,45", "481.585,90", "+0,5 %"]])

add(id="m32_ru_table_qt_grid_dark_13px", kind="table", renderer="qt6", lang="ru", font="DejaVu Sans",
    px=13, palette="qt-fusion-dark", table_style="qt_grid_dark", grid=True, bold_header=True, dark=True,
    colors=dict(window="#353535", base="#2a2a2a", text="#e0e0e0", button="#3c3c3c",
                button_text="#e0e0e0", mid="#4a4a4a", dark="#1e1e1e", light="#505050"),
    tags=tags("ru", "cyrillic", "dark", "grid", "codes", "numbers-right", "empty-cell"), align="lllrr",
    header=["Артикул", "Наименование", "Склад", "Остаток", "Цена, руб."],
    rows=[["КВ-1042", "Кабель ВВГ 3×2,5, медный", "Екатеринбург", "1 250 м", "87,40"],
          ["КВ-1043", "Кабель ВВГ 3×1,5, медный", "Екатеринбург", "830 м", "58,90"],
          ["РЗ-2210", "Розетка двойная с заземлением", "Челябинск", "412 шт.", "245,00"],
          ["ВК-0317", "Выключатель одноклавишный", "Челябинск", "", "132,50"],
          ["АВ-5016", "Автомат C16, однополюсный", "Тюмень", "96 шт.", "318,70"],
          ["ЩР-0024", "Щиток распределительный на 24 модуля", "Пермь", "17 шт.", "2 940,00"]])

add(id="m33_es_table_calc_zebra_13px", kind="table", renderer="lo-pdftoppm", app="calc", lang="es",
    font="Carlito", pt=10, palette="calc-zebra", table_style="calc_zebra",
    tags=tags("es", "latin", "spreadsheet", "zebra", "dark-header", "decimal-comma", "numbers-right",
              "empty-cell"), align="llrrll",
    header=["Producto", "Categoría", "Unidades", "Precio (€)", "Almacén", "Observaciones"],
    rows=[["Aceite de oliva virgen extra", "Alimentación", "240", "8,95", "Jaén", ""],
          ["Jamón ibérico loncheado", "Alimentación", "75", "12,50", "Salamanca", "Refrigerado"],
          ["Turrón de Jijona", "Dulces", "310", "4,20", "Alicante", "Temporada navideña"],
          ["Queso manchego curado", "Alimentación", "128", "9,80", "Ciudad Real", "Refrigerado"],
          ["Azafrán de La Mancha (1 g)", "Especias", "52", "6,75", "Toledo", ""],
          ["Pimentón de la Vera", "Especias", "190", "2,35", "Cáceres", "Quedan pocas unidades"],
          ["Vino de Rioja crianza", "Bebidas", "84", "11,90", "Logroño", ""]])

add(id="m34_ja_table_qt_nogrid_13px", kind="table", renderer="qt6", lang="ja", font="Noto Sans CJK JP",
    px=13, palette="qt-fusion-light-alt", table_style="qt_nogrid", grid=False, alternate=True,
    colors=dict(window="#ffffff", base="#ffffff", alt="#eef2f7", text="#1b1b1b"),
    tags=tags("ja", "cjk", "kana", "han", "borderless", "alternating", "file-names", "dates",
              "numbers-right", "empty-cell"), align="lrll",
    header=["名前", "サイズ", "種類", "更新日時"],
    rows=[["議事録_2025年3月.docx", "48 KB", "Word 文書", "2025/03/14 17:05"],
          ["見積書（株式会社山田）.pdf", "312 KB", "PDF ファイル", "2025/03/12 09:41"],
          ["写真", "", "フォルダー", "2025/03/10 20:18"],
          ["売上集計.xlsx", "1.2 MB", "Excel ワークシート", "2025/03/09 11:30"],
          ["メモ.txt", "2 KB", "テキスト文書", "2025/03/01 08:02"]])
