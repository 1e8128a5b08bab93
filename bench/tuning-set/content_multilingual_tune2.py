"""Items of the second multilingual tuning set: screen texts in languages the multilingual set does
not hold (or holds in other fonts), drawn by real Linux renderers (Qt 6, GTK 3, LibreOffice, xterm),
for tuning recognition per script on other strings than that set's.  Rendered by native_render.py
from the development set's tools:

    python3 native_render.py --content /path/to/bench/tuning-set/content_multilingual_tune2.py \\
        --set multilingual-2 --out /work/sets/multilingual-2

native_render.py runs this file with add(), src() and its palette constants already defined; its
docstring lists the item fields.  Ids: nNN_<language>_<kind>_<renderer>_<theme>_<px>[_2x].  Tags as
in content_multilingual.py: "lang:<code>" per language shown and one "script:<group>" (latin,
cyrillic, greek, cjk).

16 Latin (Romanian with ș and ț under a comma, Hungarian ő ű, Swedish, Danish, Norwegian, Finnish,
Icelandic þ ð, Slovak ľ ĺ ŕ ô, Slovenian, Lithuanian ė ų į, Latvian ā ē ģ ķ ļ ņ, Estonian õ, Catalan
l·l, Spanish, French, and German in Noto Serif), 6 Cyrillic (Russian, Ukrainian ї є ґ with the
apostrophe ’, Belarusian ў, Serbian ђ ћ џ љ њ, Bulgarian), 2 Greek (one with ΐ and ϊ), 6 CJK
(Simplified and Traditional Chinese, Japanese kana and kanji, Korean; notices, a dialog and menus
with shortcuts; horizontal text only) and 2 tables (a Dutch Calc sheet, a dark Korean Qt table).
Three are terminals (a Norwegian `ls -l` in DejaVu Sans Mono, a Finnish log and a Bulgarian
`git log` in Liberation Mono), three are drawn at 2x.  Texts are precomposed (NFC) with each
language's own quotation marks; CJK punctuation is the full-width form a native writer types.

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
# Writer: one string per shown line; «i|..» italic, «b|..» bold, «c|..» monospace; other guillemets
# are quotation marks and part of the text.
add(id="n01_ro_prose_writer_serif_15px", kind="prose", renderer="lo-pdftocairo", lang="ro",
    font="DejaVu Serif", pt=11, palette="paper",
    tags=tags("ro", "latin", "serif", "document", "notice", "comma-below", "breve", "romanian-quotes"),
    blocks=[("h", "Anunț privind programul de vară al bibliotecii"),
            ("p", ["Începând de luni, 2 iunie, Biblioteca Județeană „Mihai Eminescu” își schimbă programul.",
                   "Sălile de lectură vor fi deschise de luni până vineri între orele 8 și 19, iar sâmbăta",
                   "între orele 9 și 14. Duminica și în zilele de sărbătoare legală, biblioteca rămâne închisă."]),
            ("p", ["Cărțile împrumutate pot fi returnate și în cutia de lângă intrare, chiar în afara programului.",
                   "Pentru prelungirea împrumutului, sunați la 0232 555 410 sau scrieți-ne la adresa",
                   "imprumut@biblioteca-iasi.example. Vă mulțumim pentru înțelegere și vă așteptăm cu drag!"])])

add(id="n02_hu_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="hu", font="Cantarell", pt=10,
    palette="adwaita", tags=tags("hu", "latin", "dialog", "update", "form", "double-acute",
                                 "hungarian-quotes", "checkbox"),
    width=560,
    yad=["--form", "--text=<b>Szoftverfrissítés érhető el</b>\n"
                   "Az „Irodai csomag 7.4” új verziója letölthető (184 MB).\n"
                   "A frissítés előtt mentse el a megnyitott dokumentumokat.",
         "--field=Frissítés időpontja:CB", "Most!Ma éjjel!Emlékeztessen később",
         "--field=Megjegyzés a műszaki csoportnak", "Ne hétfőn frissítsenek",
         "--field=Automatikus újraindítás a frissítés után:CHK", "FALSE",
         "--field=Értesítés, ha új verzió jelenik meg:CHK", "TRUE",
         "--button=Kihagyás:2", "--button=Mégse:1", "--button=Letöltés és telepítés:0"],
    lines=["Szoftverfrissítés érhető el", "Az „Irodai csomag 7.4” új verziója letölthető (184 MB).",
           "A frissítés előtt mentse el a megnyitott dokumentumokat.", "Frissítés időpontja Most",
           "Megjegyzés a műszaki csoportnak Ne hétfőn frissítsenek",
           "Automatikus újraindítás a frissítés után", "Értesítés, ha új verzió jelenik meg",
           "Kihagyás Mégse Letöltés és telepítés"])

add(id="n03_sv_prose_qt_light_14px", kind="prose", renderer="qt6", lang="sv",
    font="Liberation Sans", px=14, palette="qt-white", colors=QT_WHITE,
    tags=tags("sv", "latin", "notice", "ring-above", "swedish-quotes", "dashes"), text=src('''
Information om sophämtningen i sommar

Från och med vecka 26 töms kärlen för matavfall varje vecka i stället för
varannan. Hämtningen sker som vanligt på tisdagar, men på midsommarafton,
fredagen den 20 juni, är återvinningscentralen på Ålgårdsvägen stängd.

Ställ ut kärlet senast kl. 06.00 med handtaget mot gatan. Grovsopor, som
möbler och cyklar, hämtas bara efter beställning via ”Mina sidor” på
kommunens webbplats eller på telefon 0771-44 55 66. Tack för att du
sorterar rätt – det gör skillnad!
'''))

add(id="n04_da_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="da", font="Noto Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("da", "latin", "menu", "shortcuts", "list-view", "dark", "ae-oe-aa", "ellipsis"), width=360,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=300",
         "--column=Handling", "--column=Genvej",
         "Nyt dokument", "Ctrl+N", "Åbn…", "Ctrl+O", "Gem", "Ctrl+S", "Gem som…", "Ctrl+Skift+S",
         "Eksportér som PDF…", "", "Udskriv…", "Ctrl+P", "Søg og erstat…", "Ctrl+H",
         "Indsæt billede…", "", "Stavekontrol", "F7", "Luk vindue", "Ctrl+W", "Afslut", "Ctrl+Q"],
    lines=["Nyt dokument Ctrl+N", "Åbn… Ctrl+O", "Gem Ctrl+S", "Gem som… Ctrl+Skift+S", "Eksportér som PDF…",
           "Udskriv… Ctrl+P", "Søg og erstat… Ctrl+H", "Indsæt billede…", "Stavekontrol F7",
           "Luk vindue Ctrl+W", "Afslut Ctrl+Q"])

add(id="n05_nb_code_xterm_light_13px", kind="code", renderer="xterm-xft", lang="nb",
    font="DejaVu Sans Mono", px=13, palette="xterm-light", bg="#ffffff", fg="#1a1a1a",
    prompt="kari@hjemme:~/Dokumenter$ ", command="ls -l --time-style=long-iso", final_prompt=True,
    tags=tags("nb", "latin", "terminal", "prompt", "file-listing", "ae-oe-aa", "dates"), text=src('''
totalt 2144
drwxr-xr-x 2 kari kari    4096 2025-03-01 18:05 Bilder_fra_fjellturen
-rw-r--r-- 1 kari kari   12870 2025-02-27 21:40 budsjett_hytta_på_Røros.ods
-rw-r--r-- 1 kari kari 1893402 2025-01-19 11:23 kjøkken_tegning_endelig.png
-rw-r--r-- 1 kari kari    3277 2025-03-10 07:58 søknad_barnehageplass.odt
drwxr-xr-x 3 kari kari    4096 2024-12-22 13:47 Ærlige_tilbakemeldinger
-rw-r--r-- 1 kari kari  217506 2025-03-12 16:31 Økonomi_oversikt_lån.xlsx
-rw-r--r-- 1 kari kari   48213 2025-03-14 09:12 Årsrapport_2024.pdf
'''))

add(id="n06_fi_code_xterm_dark_12px", kind="code", renderer="xterm-xft", lang="fi",
    font="Liberation Mono", px=12, palette="xterm-dark", bg="#1c1c1c", fg="#d0d0d0",
    prompt="mikko@palvelin:~$ ", color_prompt=True, command="tail -n 6 /var/log/varmuuskopio.log",
    final_prompt=True, tags=tags("fi", "latin", "terminal", "prompt", "ansi-color", "log", "dark",
                                 "finnish-quotes", "arrow"),
    text=src('''
2025-03-14 02:00:01 INFO     Varmuuskopiointi aloitettu: /home → /mnt/levy2/varmistukset
2025-03-14 02:00:03 INFO     Löydettiin 18 412 tiedostoa (42,7 Gt)
2025-03-14 02:07:45 VAROITUS Tiedostoa ”Kesämökki/kuvat/järvi.jpg” ei voitu lukea: lupa evätty
2025-03-14 02:31:10 INFO     Siirretty 1 206 muuttunutta tiedostoa, 3,1 Gt
2025-03-14 02:31:12 VIRHE    Vanhojen versioiden poisto epäonnistui: levy on täynnä
2025-03-14 02:31:12 INFO     Työ päättyi virheeseen, kesto 31 min 11 s
'''))

add(id="n07_is_prose_qt_dark_14px", kind="prose", renderer="qt6", lang="is",
    font="Noto Serif", px=14, palette="qt-adwaita-dark", colors=QT_ADWAITA_DARK,
    tags=tags("is", "latin", "serif", "notice", "dark", "thorn-eth", "icelandic-quotes"), text=src('''
Tilkynning frá sundlauginni

Vegna viðhalds á heitu pottunum verður innilaugin lokuð dagana 3.–5. júní.
Útilaugin og gufubaðið verða þó opin frá kl. 6:30 til 22:00 eins og venjulega.
Þeir sem eiga árskort fá þrjá daga í uppbót við lok gildistíma kortsins.
Börn yngri en tíu ára þurfa áfram að vera í fylgd fullorðinna.

Við biðjumst velvirðingar á óþægindunum. Nánari upplýsingar eru á vefnum
undir „Opnunartímar“ eða í síma 555 4321. Sjáumst í sundi!
'''))

add(id="n08_sk_ui_gtk_light_12px", kind="ui", renderer="gtk3-yad", lang="sk", font="DejaVu Sans", pt=9,
    palette="adwaita", tags=tags("sk", "latin", "dialog", "address", "form", "acute-l-r", "caron",
                                 "circumflex", "checkbox", "small"),
    width=500,
    yad=["--form", "--text=<b>Adresa doručenia</b>\n"
                   "Skontrolujte, či sú údaje správne; kuriér vás bude kontaktovať telefonicky.",
         "--field=Meno a priezvisko", "Ľubomír Kráľ",
         "--field=Ulica a číslo", "Vŕbová 12",
         "--field=Obec", "Dolný Kubín",
         "--field=PSČ", "026 01",
         "--field=Spôsob platby:CB", "Dobierka!Kartou vopred",
         "--field=Poznámka pre kuriéra", "Brána pri stĺpe",
         "--field=Uložiť adresu pre ďalšie objednávky:CHK", "TRUE",
         "--button=Späť:1", "--button=Potvrdiť objednávku:0"],
    lines=["Adresa doručenia",
           "Skontrolujte, či sú údaje správne; kuriér vás bude kontaktovať telefonicky.",
           "Meno a priezvisko Ľubomír Kráľ", "Ulica a číslo Vŕbová 12", "Obec Dolný Kubín", "PSČ 026 01",
           "Spôsob platby Dobierka", "Poznámka pre kuriéra Brána pri stĺpe",
           "Uložiť adresu pre ďalšie objednávky", "Späť Potvrdiť objednávku"])

add(id="n09_sl_prose_writer_sans_13px", kind="prose", renderer="lo-png", lang="sl",
    font="Carlito", pt=10, palette="paper",
    tags=tags("sl", "latin", "document", "notice", "caron", "slovenian-quotes", "email"),
    blocks=[("h", "Obvestilo o zapori ceste zaradi obnove vodovoda"),
            ("p", ["Obveščamo vas, da bo Cankarjeva ulica med hišnima številkama 8 in 24 od ponedeljka, 12. maja,",
                   "do petka, 30. maja, zaprta za ves promet. Obvoz bo urejen po Prešernovi in Gregorčičevi ulici.",
                   "Dostop do stanovanjskih hiš bo mogoč peš, dostava pa le po dogovoru z izvajalcem del."]),
            ("p", ["Avtobusno postajališče »Tržnica« se začasno preseli na parkirišče pred zdravstvenim domom.",
                   "Za morebitne nevšečnosti se vam opravičujemo. Dodatne informacije dobite na 03 555 23 40",
                   "ali info@komunala-savinja.example (vsak delavnik od 7. do 15. ure)."])])

add(id="n10_lt_ui_gtk_dark_13px", kind="ui", renderer="gtk3-yad", lang="lt", font="Noto Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("lt", "latin", "dialog", "icon", "delete", "ogonek", "dot-above", "lithuanian-quotes",
              "checkbox", "dark"), width=540,
    yad=["--image=dialog-warning",
         "--text=<b>Ištrinti aplanką „Šeimos nuotraukos“?</b>\n"
         "Aplanke yra 1 247 failai (3,8 GB).\n"
         "Ištrintus failus galėsite atkurti iš šiukšlinės per 30 dienų.",
         "--form", "--field=Daugiau nebeklausti:CHK", "FALSE",
         "--button=Atšaukti:1", "--button=Ištrinti:0"],
    lines=["Ištrinti aplanką „Šeimos nuotraukos“?", "Aplanke yra 1 247 failai (3,8 GB).",
           "Ištrintus failus galėsite atkurti iš šiukšlinės per 30 dienų.", "Daugiau nebeklausti",
           "Atšaukti Ištrinti"])

add(id="n11_lv_prose_qt_light_13px_2x", kind="prose", renderer="qt6", lang="lv",
    font="DejaVu Sans", px=13, scale=2, palette="qt-paper", colors=QT_PAPER,
    tags=tags("lv", "latin", "notice", "hidpi", "macron", "cedilla", "latvian-quotes"), text=src('''
Paziņojums par apkures sezonas beigām

Sakarā ar siltajiem laika apstākļiem apkures sezona mūsu mājā beigsies
piektdien, 25. aprīlī. Siltā ūdens padeve turpināsies kā ierasts.
Ja dzīvoklī joprojām ir ļoti vēss, lūdzam līdz ceturtdienai ziņot
pārvaldniekam Ģirtam Kalniņam.

Rēķinus par martu varat apskatīt portālā „Mans nams“ vai saņemt pa pastu.
Jautājumu gadījumā zvaniet: 67 555 123 (darbdienās no 9.00 līdz 17.00).
Paldies par sapratni! SIA „Ķekavas namsaimnieks“
'''))

add(id="n12_et_ui_gtk_light_13px_menu", kind="ui", renderer="gtk3-yad", lang="et", font="Cantarell", pt=10,
    palette="adwaita", tags=tags("et", "latin", "menu", "shortcuts", "list-view", "o-tilde", "ellipsis"),
    width=340,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=300",
         "--column=Toiming", "--column=Kiirklahv",
         "Uus aken", "Ctrl+N", "Ava fail…", "Ctrl+O", "Salvesta nimega…", "Ctrl+Shift+S",
         "Prindi…", "Ctrl+P", "Võta tagasi", "Ctrl+Z", "Otsi ja asenda…", "Ctrl+H",
         "Õigekirja kontroll", "F7", "Näita tööriistariba", "", "Sünkrooni kohe", "F5",
         "Sätted", "", "Välju", "Ctrl+Q"],
    lines=["Uus aken Ctrl+N", "Ava fail… Ctrl+O", "Salvesta nimega… Ctrl+Shift+S", "Prindi… Ctrl+P",
           "Võta tagasi Ctrl+Z", "Otsi ja asenda… Ctrl+H", "Õigekirja kontroll F7", "Näita tööriistariba",
           "Sünkrooni kohe F5", "Sätted", "Välju Ctrl+Q"])

add(id="n13_ca_prose_writer_serif_15px", kind="prose", renderer="lo-pdftoppm", lang="ca",
    font="Liberation Serif", pt=11, palette="paper",
    tags=tags("ca", "latin", "serif", "document", "middle-dot", "guillemets", "apostrophe", "email"),
    blocks=[("h", "Convocatòria de l’assemblea general de l’Associació de Veïns"),
            ("p", ["Benvolguts veïns i veïnes, us convoquem a l’assemblea general ordinària, que se celebrarà",
                   "el dijous 8 de maig a les 19.30 h a la sala polivalent del centre cívic de la plaça de la Vila.",
                   "L’ordre del dia inclou l’aprovació dels comptes del 2024, la renovació de la junta i la proposta",
                   "de pacificació del carrer de la Il·lustració, on circulen massa cotxes a l’hora d’entrar a l’escola."]),
            ("p", ["Els socis que no hi puguin assistir poden delegar el vot en un altre soci per escrit. Després",
                   "de l’assemblea farem un pica-pica al pati. «Com més serem, més riurem», diu la dita!",
                   "Per a qualsevol dubte, escriviu-nos a avv.lavila@correu.example o truqueu al 93 555 21 08.",
                   "Us agraïm per endavant la vostra col·laboració."])])

add(id="n14_es_prose_qt_dark_13px", kind="prose", renderer="qt6", lang="es",
    font="DejaVu Serif", px=13, palette="qt-nord-dark", colors=QT_NORD,
    tags=tags("es", "latin", "serif", "notice", "dark", "inverted-marks", "guillemets", "diaeresis"),
    text=src('''
Aviso sobre el corte de agua del jueves

El próximo jueves, 22 de mayo, la compañía de aguas realizará trabajos de
mantenimiento en la red de la calle Peñalver. El suministro se interrumpirá
entre las 9:00 y las 14:00 h en los números pares del 2 al 36.

¿Necesita agua durante el corte? Habrá un camión cisterna junto a la
farmacia de la esquina con la avenida de Andalucía. Le recomendamos
guardar agua para beber y cocinar la noche anterior. Si nota olor en el
desagüe tras la reapertura, deje correr el agua unos minutos.
¡Gracias por su comprensión! Comunidad de Propietarios «Los Almendros»
'''))

add(id="n15_fr_ui_gtk_light_12px_menu", kind="ui", renderer="gtk3-yad", lang="fr", font="Carlito", pt=9,
    palette="adwaita", tags=tags("fr", "latin", "menu", "shortcuts", "list-view", "small", "ellipsis"),
    width=340,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=290",
         "--column=Commande", "--column=Raccourci",
         "Annuler la frappe", "Ctrl+Z", "Rétablir", "Ctrl+Y", "Couper", "Ctrl+X", "Copier", "Ctrl+C",
         "Coller", "Ctrl+V", "Collage spécial…", "Ctrl+Maj+V", "Tout sélectionner", "Ctrl+A",
         "Rechercher et remplacer…", "Ctrl+H", "Aller à la page…", "Ctrl+G",
         "Suivi des modifications", "", "Préférences…", ""],
    lines=["Annuler la frappe Ctrl+Z", "Rétablir Ctrl+Y", "Couper Ctrl+X", "Copier Ctrl+C", "Coller Ctrl+V",
           "Collage spécial… Ctrl+Maj+V", "Tout sélectionner Ctrl+A", "Rechercher et remplacer… Ctrl+H",
           "Aller à la page… Ctrl+G", "Suivi des modifications", "Préférences…"])

add(id="n16_de_prose_writer_serif_16px", kind="prose", renderer="lo-pdftoppm", lang="de",
    font="Noto Serif", pt=12, palette="paper",
    tags=tags("de", "latin", "serif", "document", "umlauts", "eszett", "german-quotes", "dashes"),
    blocks=[("h", "Hausordnung: Regeln für die gemeinsame Waschküche"),
            ("p", ["Die Waschküche im Untergeschoss steht allen Mietparteien täglich",
                   "von 7 bis 21 Uhr zur Verfügung. Bitte tragen Sie sich vorher in den Plan",
                   "an der Tür ein; eine Buchung gilt für höchstens drei Stunden. Nach dem",
                   "Waschen ist das Flusensieb des Trockners zu leeren."]),
            ("p", ["Wäsche, die länger als einen Tag auf dem Trockenboden hängt, bekommt",
                   "einen „Erinnerungszettel“ – bitte nehmen Sie sie rechtzeitig ab. Schäden",
                   "an den Geräten melden Sie bitte sofort Herrn Weiß (Hausmeister, Tel. 0351",
                   "555 274). Im ganzen Gebäude gilt Rauchverbot. Vielen Dank!"])])

# ==========================================================================
# Cyrillic script
# ==========================================================================
add(id="n17_ru_ui_gtk_light_13px_menu", kind="ui", renderer="gtk3-yad", lang="ru", font="Cantarell", pt=10,
    palette="adwaita", tags=tags("ru", "cyrillic", "menu", "shortcuts", "list-view", "yo", "ellipsis"),
    width=380,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=280",
         "--column=Команда", "--column=Клавиши",
         "Отменить", "Ctrl+Z", "Повторить", "Ctrl+Shift+Z", "Вырезать", "Ctrl+X", "Копировать", "Ctrl+C",
         "Вставить", "Ctrl+V", "Вставить без форматирования", "Ctrl+Shift+V", "Выделить всё", "Ctrl+A",
         "Найти…", "Ctrl+F", "Перейти к строке…", "Ctrl+G", "Параметры…", ""],
    lines=["Отменить Ctrl+Z", "Повторить Ctrl+Shift+Z", "Вырезать Ctrl+X", "Копировать Ctrl+C",
           "Вставить Ctrl+V", "Вставить без форматирования Ctrl+Shift+V", "Выделить всё Ctrl+A",
           "Найти… Ctrl+F", "Перейти к строке… Ctrl+G", "Параметры…"])

add(id="n18_ru_prose_writer_sans_15px", kind="prose", renderer="lo-pdftocairo", lang="ru",
    font="Carlito", pt=11, palette="paper",
    tags=tags("ru", "cyrillic", "document", "notice", "guillemets", "yo", "numero", "dashes"),
    blocks=[("h", "Памятка для участников конференции"),
            ("p", ["Регистрация участников начнётся 16 октября в 8:30 в холле главного корпуса университета.",
                   "При себе необходимо иметь паспорт и распечатанное приглашение — без него пропуск не выдаётся.",
                   "Доклады секции № 3 «Цифровые сервисы в образовании» пройдут в аудитории 214 (второй этаж)."]),
            ("p", ["Обед для всех участников — с 13:00 до 14:00 в столовой «Берёзка». Вечером, в 19:00, состоится",
                   "экскурсия по старому городу; сбор у памятника Пушкину. Вопросы можно задать по телефону",
                   "+7 843 555-20-17 или по электронной почте conf2025@univer.example. Хорошей конференции!"])])

add(id="n19_uk_prose_qt_light_14px", kind="prose", renderer="qt6", lang="uk",
    font="Noto Serif", px=14, palette="qt-paper", colors=QT_PAPER,
    tags=tags("uk", "cyrillic", "serif", "notice", "apostrophe", "ghe-upturn", "guillemets"), text=src('''
Запрошення на толоку в парку

Дорогі сусіди! У суботу, 12 квітня, о 10:00 запрошуємо всіх охочих на
весняну толоку в парку біля ставу. Будемо прибирати сміття, фарбувати
лавки та висаджувати молоді дерева: клени, липи й горобину.

Рукавиці, мішки та ґрунт для клумб забезпечить ОСББ «Зелений гай».
Свої граблі й лопати, якщо маєте, беріть із собою. Після роботи — чай
з пиріжками на подвір’ї будинку № 9. Діти теж можуть долучитися:
для них підготуємо окреме завдання й невеликі подарунки.
Чекаємо на вас! З питаннями телефонуйте Євгенові: 067 555 31 42.
'''))

add(id="n20_be_ui_gtk_light_15px", kind="ui", renderer="gtk3-yad", lang="be", font="Liberation Sans", pt=11,
    palette="adwaita", tags=tags("be", "cyrillic", "dialog", "settings", "form", "short-u", "apostrophe",
                                 "checkbox"),
    width=600,
    yad=["--form", "--text=<b>Налады праграмы</b>\nЗмены ўступяць у сілу пасля перазапуску.",
         "--field=Мова інтэрфейсу:CB", "Беларуская!Русский!English",
         "--field=Тэка для захавання", "/home/ales/Дакументы",
         "--field=Інтэрвал аўтазахавання (хв)", "5",
         "--field=Аб’ём кэша (МБ)", "256",
         "--field=Правяраць абнаўленні пры запуску:CHK", "TRUE",
         "--field=Паказваць падказкі дня:CHK", "FALSE",
         "--button=Скінуць:2", "--button=Скасаваць:1", "--button=Захаваць:0"],
    lines=["Налады праграмы", "Змены ўступяць у сілу пасля перазапуску.", "Мова інтэрфейсу Беларуская",
           "Тэка для захавання /home/ales/Дакументы", "Інтэрвал аўтазахавання (хв) 5", "Аб’ём кэша (МБ) 256",
           "Правяраць абнаўленні пры запуску", "Паказваць падказкі дня", "Скінуць Скасаваць Захаваць"])

add(id="n21_sr_ui_gtk_dark_13px", kind="ui", renderer="gtk3-yad", lang="sr-Cyrl", font="DejaVu Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("sr-Cyrl", "cyrillic", "dialog", "settings", "form", "serbian-letters", "checkbox", "dark"),
    width=560,
    yad=["--form", "--text=<b>Подешавања буџета</b>\nПромене ће важити од следећег месеца.",
         "--field=Месечни буџет (дин.)", "85.000",
         "--field=Валута:CB", "Српски динар (RSD)!Евро (EUR)",
         "--field=Власник налога", "Ђорђе Јовановић",
         "--field=Обавештење када потрошња пређе 80%:CHK", "TRUE",
         "--field=Шаљи недељни извештај е-поштом:CHK", "TRUE",
         "--field=Дели податке са укућанима:CHK", "FALSE",
         "--button=Откажи:1", "--button=Сачувај:0"],
    lines=["Подешавања буџета", "Промене ће важити од следећег месеца.", "Месечни буџет (дин.) 85.000",
           "Валута Српски динар (RSD)", "Власник налога Ђорђе Јовановић", "Обавештење када потрошња пређе 80%",
           "Шаљи недељни извештај е-поштом", "Дели податке са укућанима", "Откажи Сачувај"])

add(id="n22_bg_code_xterm_dark_14px", kind="code", renderer="xterm-xft", lang="bg",
    font="Liberation Mono", px=14, palette="xterm-ubuntu-dark", bg="#300a24", fg="#ffffff",
    prompt="ivan@laptop:~/проекти/сайт$ ", color_prompt=True, command="git log --oneline --no-decorate -6",
    final_prompt=True, tags=tags("bg", "cyrillic", "terminal", "prompt", "ansi-color", "git", "dark",
                                 "bulgarian-quotes", "hex"),
    text=src('''
e41b7c9 Поправена грешка при качване на снимки с кирилски имена
9a0d3f2 Добавен превод на страницата „За нас“ на английски
5c82e17 Формулярът за контакт вече проверява телефонния номер
b37f0a4 Обновени цени в раздел „Услуги“ (в сила от 1 юли)
2f6d9e8 Премахнати неизползвани шрифтове и изображения
81ce4a0 Първоначална версия на сайта
'''))

# ==========================================================================
# Greek script
# ==========================================================================
add(id="n23_el_prose_writer_serif_15px_2x", kind="prose", renderer="lo-pdftoppm", lang="el",
    font="Noto Serif", pt=11, scale=2, palette="paper",
    tags=tags("el", "greek", "serif", "document", "hidpi", "tonos", "dialytika", "guillemets"),
    blocks=[("h", "Πρόγραμμα εκδρομής του Πολιτιστικού Συλλόγου"),
            ("p", ["Το Σάββατο 17 Μαΐου ο Σύλλογος διοργανώνει ημερήσια εκδρομή στην Ύδρα. Η αναχώρηση",
                   "θα γίνει στις 7:15 από την πλατεία του χωριού και η επιστροφή υπολογίζεται γύρω στις 21:00.",
                   "Στο νησί θα κάνουμε βόλτα με καΐκι στους κολπίσκους και θα επισκεφθούμε το Ιστορικό Αρχείο."]),
            ("p", ["Το κόστος είναι 35 € για τα μέλη και 45 € για τους φίλους μας. Στην τιμή περιλαμβάνονται",
                   "το πλοίο και το μεσημεριανό σε ταβέρνα του λιμανιού. Δηλώσεις συμμετοχής δέχεται ο πρόεδρος,",
                   "κ. Αλέξης Παπαϊωάννου, έως την Τετάρτη 14 Μαΐου. Μην ξεχάσετε «καπέλο και αντηλιακό»!"])])

add(id="n24_el_ui_gtk_dark_15px_menu", kind="ui", renderer="gtk3-yad", lang="el", font="Cantarell", pt=11,
    palette="adwaita-dark", dark=True,
    tags=tags("el", "greek", "menu", "shortcuts", "list-view", "dark", "tonos", "ellipsis"), width=420,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=330",
         "--column=Ενέργεια", "--column=Συντόμευση",
         "Νέο μήνυμα", "Ctrl+N", "Απάντηση", "Ctrl+R", "Απάντηση σε όλους", "Ctrl+Shift+R",
         "Προώθηση", "Ctrl+L", "Επισύναψη αρχείου…", "Ctrl+Shift+A", "Μετακίνηση σε φάκελο…", "",
         "Επισήμανση ως αναγνωσμένο", "M", "Αναζήτηση μηνυμάτων…", "Ctrl+K",
         "Ρυθμίσεις λογαριασμού…", "", "Έξοδος", "Ctrl+Q"],
    lines=["Νέο μήνυμα Ctrl+N", "Απάντηση Ctrl+R", "Απάντηση σε όλους Ctrl+Shift+R", "Προώθηση Ctrl+L",
           "Επισύναψη αρχείου… Ctrl+Shift+A", "Μετακίνηση σε φάκελο…", "Επισήμανση ως αναγνωσμένο M",
           "Αναζήτηση μηνυμάτων… Ctrl+K", "Ρυθμίσεις λογαριασμού…", "Έξοδος Ctrl+Q"])

# ==========================================================================
# CJK (horizontal text only)
# ==========================================================================
add(id="n25_zhs_prose_writer_sans_15px", kind="prose", renderer="lo-pdftocairo", lang="zh-Hans",
    font="Noto Sans", font_asian="Noto Sans CJK SC", lang_asian="zh-CN", pt=11, palette="paper",
    tags=tags("zh-Hans", "cjk", "han", "document", "notice", "fullwidth-punct"),
    blocks=[("h", "关于调整社区体检时间的通知"),
            ("p", ["各位居民：",
                   "因体检中心设备检修，原定于五月十日（星期六）的免费体检改为五月十七日上午进行，",
                   "地点不变，仍在社区服务中心二楼。"]),
            ("p", ["参加体检前一天晚上十点以后请勿进食，当天请携带身份证和医保卡。",
                   "行动不便的老人可以提前预约上门服务。给大家带来不便，敬请谅解！"])])

add(id="n26_zhs_ui_gtk_dark_13px", kind="ui", renderer="gtk3-yad", lang="zh-Hans",
    font="Noto Sans CJK SC", pt=10, palette="adwaita-dark", dark=True,
    tags=tags("zh-Hans", "cjk", "han", "dialog", "icon", "file-name", "fullwidth-punct", "checkbox", "dark"),
    width=500,
    yad=["--image=dialog-warning",
         "--text=<b>文件已存在</b>\n目标文件夹中已有名为“季度报告（终稿）.xlsx”的文件。\n是否要替换它？",
         "--form", "--field=对所有冲突执行此操作:CHK", "FALSE",
         "--button=保留两者:2", "--button=跳过:1", "--button=替换:0"],
    lines=["文件已存在", "目标文件夹中已有名为“季度报告（终稿）.xlsx”的文件。", "是否要替换它？",
           "对所有冲突执行此操作", "保留两者 跳过 替换"])

add(id="n27_zht_ui_gtk_light_16px_menu", kind="ui", renderer="gtk3-yad", lang="zh-Hant",
    font="Noto Sans CJK TC", pt=12, palette="adwaita",
    tags=tags("zh-Hant", "cjk", "han", "menu", "shortcuts", "list-view", "ellipsis"), width=360,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=380",
         "--column=指令", "--column=快速鍵",
         "剪下", "Ctrl+X", "複製", "Ctrl+C", "貼上", "Ctrl+V", "貼上為純文字", "Ctrl+Shift+V",
         "全選", "Ctrl+A", "插入圖片…", "", "字型…", "Ctrl+D", "段落…", "",
         "拼字與文法檢查", "F7", "字數統計…", ""],
    lines=["剪下 Ctrl+X", "複製 Ctrl+C", "貼上 Ctrl+V", "貼上為純文字 Ctrl+Shift+V", "全選 Ctrl+A",
           "插入圖片…", "字型… Ctrl+D", "段落…", "拼字與文法檢查 F7", "字數統計…"])

add(id="n28_ja_prose_qt_light_15px_2x", kind="prose", renderer="qt6", lang="ja",
    font="Noto Sans CJK JP", px=15, scale=2, palette="qt-white", colors=QT_WHITE,
    tags=tags("ja", "cjk", "kana", "han", "notice", "hidpi", "fullwidth-punct", "address"), text=src('''
事務所移転のお知らせ

お客様各位

平素より格別のご愛顧を賜り、誠にありがとうございます。
このたび弊社は、4月1日（火）より下記の住所へ移転することとなりました。
新住所：〒141-0022 東京都品川区東五反田3丁目8番12号 さくらビル7階
電話番号およびメールアドレスに変更はございません。

お手数ですが、郵便物の宛先のご変更をお願いいたします。
今後とも変わらぬお引き立てのほど、よろしくお願い申し上げます。
'''))

add(id="n29_ja_ui_gtk_dark_13px_menu", kind="ui", renderer="gtk3-yad", lang="ja", font="Noto Sans CJK JP",
    pt=10, palette="adwaita-dark", dark=True,
    tags=tags("ja", "cjk", "kana", "han", "menu", "shortcuts", "list-view", "dark", "ellipsis"), width=360,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=300",
         "--column=操作", "--column=キー",
         "切り取り", "Ctrl+X", "コピー", "Ctrl+C", "貼り付け", "Ctrl+V",
         "形式を選択して貼り付け…", "Ctrl+Shift+V", "すべて選択", "Ctrl+A", "検索…", "Ctrl+F",
         "置換…", "Ctrl+H", "指定行へ移動…", "Ctrl+G", "日付と時刻", "F5", "書式設定…", ""],
    lines=["切り取り Ctrl+X", "コピー Ctrl+C", "貼り付け Ctrl+V", "形式を選択して貼り付け… Ctrl+Shift+V",
           "すべて選択 Ctrl+A", "検索… Ctrl+F", "置換… Ctrl+H", "指定行へ移動… Ctrl+G", "日付と時刻 F5",
           "書式設定…"])

add(id="n30_ko_ui_gtk_light_13px_menu", kind="ui", renderer="gtk3-yad", lang="ko", font="Noto Sans CJK KR",
    pt=10, palette="adwaita", tags=tags("ko", "cjk", "hangul", "menu", "shortcuts", "list-view", "ellipsis"),
    width=330,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=300",
         "--column=보기", "--column=단축키",
         "확대", "Ctrl++", "축소", "Ctrl+-", "실제 크기", "Ctrl+0", "전체 화면", "F11",
         "도구 모음 표시", "", "상태 표시줄", "", "사이드바 숨기기", "F9", "글꼴 설정…", "",
         "페이지 소스 보기", "Ctrl+U", "개발자 도구", "F12"],
    lines=["확대 Ctrl++", "축소 Ctrl+-", "실제 크기 Ctrl+0", "전체 화면 F11", "도구 모음 표시", "상태 표시줄",
           "사이드바 숨기기 F9", "글꼴 설정…", "페이지 소스 보기 Ctrl+U", "개발자 도구 F12"])

# ==========================================================================
# Tables with non-English cells
# ==========================================================================
add(id="n31_nl_table_calc_plain_13px", kind="table", renderer="lo-png", app="calc", lang="nl",
    font="Liberation Sans", pt=10, palette="calc-plain", table_style="calc_plain",
    tags=tags("nl", "latin", "spreadsheet", "title", "borderless", "header-rule", "diaeresis", "ij",
              "times", "empty-cell"), align="llllll",
    title="Reserveringen vergaderruimtes, week 19",
    header=["Ruimte", "Verdieping", "Dag", "Tijd", "Gereserveerd door", "Opmerking"],
    rows=[["Zeeland", "2e", "maandag", "09.00–10.30", "Anouk de Vries", "Koffie en thee"],
          ["Friesland", "3e", "maandag", "13.00–15.00", "Sven Bakker", ""],
          ["IJsselmeer", "1e", "dinsdag", "10.00–12.00", "Daniëlle Jansen", "Beamer nodig"],
          ["Zeeland", "2e", "woensdag", "14.30–16.00", "Joëlle van Dijk", "Extern bezoek uit België"],
          ["Veluwe", "begane grond", "donderdag", "08.30–09.30", "Coördinatieteam", "Ontbijt geregeld"],
          ["IJsselmeer", "1e", "vrijdag", "15.00–17.00", "Thijs Mulder", "Geannuleerd"]])

add(id="n32_ko_table_qt_nogrid_dark_13px", kind="table", renderer="qt6", lang="ko", font="Noto Sans CJK KR",
    px=13, palette="qt-fusion-dark-alt", table_style="qt_nogrid_dark", grid=False, alternate=True,
    bold_header=True, dark=True,
    colors=dict(window="#2b2b2b", base="#232323", alt="#2e3238", text="#dcdcdc", button="#353535",
                button_text="#dcdcdc", mid="#474747", dark="#1a1a1a", light="#4d4d4d"),
    tags=tags("ko", "cjk", "hangul", "dark", "borderless", "alternating", "directory", "numbers-right",
              "empty-cell"), align="llrll",
    header=["이름", "부서", "내선", "근무지", "상태"],
    rows=[["김민준", "개발팀", "2041", "판교 본사 5층", "재택 근무"],
          ["이서연", "디자인팀", "2107", "판교 본사 3층", "회의 중"],
          ["박지훈", "영업팀", "3015", "부산 지사", "외근 (14:00 복귀)"],
          ["최수아", "인사팀", "1102", "판교 본사 2층", ""],
          ["정우진", "고객지원팀", "4020", "대전 센터", "휴가 (~5/9)"]])
