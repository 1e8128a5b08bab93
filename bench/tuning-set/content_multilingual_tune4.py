"""Items of the fourth multilingual tuning set, weighted to Chinese, Japanese and Korean: notices,
dialogs, menus, tables and terminals whose CJK text carries Latin file names, versions, shortcuts,
dates and numbers, drawn by real Linux renderers (Qt 6, GTK 3, LibreOffice, xterm), with other
texts than the first three multilingual sets.  Rendered by native_render.py from the development
set's tools:

    python3 native_render.py --content /path/to/bench/tuning-set/content_multilingual_tune4.py \\
        --set multilingual-4 --out /work/sets/multilingual-4

native_render.py runs this file with add(), src() and its palette constants already defined; its
docstring lists the item fields.  Ids: qNN_<language>_<kind>_<renderer>_<theme>_<px>[_2x|_menu].
Tags as in content_multilingual.py: "lang:<code>" per language shown and one "script:<group>"
(latin, cyrillic, greek, cjk, mixed); the mixed item also carries "contains:<script>".

17 CJK: prose in Qt (Simplified Chinese, a dark Japanese notice in Noto Serif CJK with katakana
loanwords, Korean at 2x) and Writer (Traditional Chinese in Noto Serif CJK TC, Japanese in Noto Sans
CJK JP); GTK dialogs with file names, versions and sizes inside the sentences (Chinese, Japanese,
Korean) and menus with shortcuts (a dark Traditional Chinese image menu, a dark Japanese file menu);
tables with CJK headers, numbers, dates and empty cells (Simplified and Traditional Chinese in Calc,
Japanese and Korean in Qt); three xterm sessions (a Chinese `git log` and a Korean batch log in
WenQuanYi Micro Hei Mono, a Japanese `ls -l` in DejaVu Sans Mono with fontconfig's fallback for the
kana and kanji).  4 Cyrillic (a Russian Writer page in DejaVu Serif, a small Ukrainian GTK form, a
dark Serbian Qt notice with ђ ћ џ, a Kazakh Qt timetable with ә ғ қ ң ө ұ ү і), 3 Greek (a Writer
page in Carlito, a dark GTK form, a Calc ferry timetable) and an English GTK dialog naming Chinese,
Japanese and Korean files.  Texts are precomposed (NFC); CJK punctuation is the full-width form a
native writer types (、。，：（）「」), and Latin inside CJK is spaced as natives do.

xterm draws Han, kana and Hangul two cells wide.  Noto Sans Mono CJK is not used there: xterm takes
its full-width advance for the cell, which sets the Latin letters a full em apart.  The viewer sizes
the window by characters, not cells, so in each CJK terminal one line of ASCII (the command, a long
file name, a log line) is longer than the widest line in cells.  LibreOffice puts a small gap
between CJK and Latin letters or digits that touch, so the Writer pages space them (Chinese) or
write numbers in kanji (Japanese).  Calc sizes its columns by characters too, so CJK-only cells are
kept short or share a column with a longer one.

Fonts: fonts-noto-core, fonts-noto-cjk, fonts-wqy-microhei, fonts-wqy-zenhei (the terminals' fallback),
fonts-dejavu-core, fonts-liberation2, fonts-cantarell, fonts-crosextra-carlito.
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
# CJK prose (horizontal text only)
# ==========================================================================
add(id="q01_zhs_prose_qt_light_16px", kind="prose", renderer="qt6", lang="zh-Hans",
    font="Noto Sans CJK SC", px=16, palette="qt-white", colors=QT_WHITE,
    tags=tags("zh-Hans", "cjk", "han", "notice", "fullwidth-punct", "latin-in-cjk", "version", "email"),
    text=src('''
关于启用新版报销系统的说明

各位同事：
自6月1日起，公司正式启用新版费用报销系统（OA 3.0），旧系统同时停止受理新的申请。
新系统支持手机端提交，发票可以直接拍照上传，单张图片不超过 5 MB，格式为 JPG 或 PDF。

五月份尚未报销的差旅费和招待费，请务必在5月28日下午5点前通过旧系统提交。
登录账号与企业邮箱一致，初始密码为工号后六位。使用中遇到问题，请联系财务部
小刘（分机 6032），或发送邮件至 caiwu@huaxin-tech.example。
'''))

# Writer: one string per shown line; «i|..» italic, «b|..» bold, «c|..» monospace.
add(id="q02_zht_prose_writer_serif_15px", kind="prose", renderer="lo-pdftoppm", lang="zh-Hant",
    font="Noto Serif", font_asian="Noto Serif CJK TC", lang_asian="zh-TW", pt=11, palette="paper",
    tags=tags("zh-Hant", "cjk", "han", "serif", "document", "notice", "fullwidth-punct", "corner-quotes",
              "numbers"),
    blocks=[("h", "社區大學 114 學年度秋季班招生公告"),
            ("p", ["本校秋季班將於九月八日（星期一）開課，共十八週，即日起開放線上報名。",
                   "今年新增「手機攝影入門」、「台語歌謠欣賞」及「銀髮族肌力訓練」等十二門課程，",
                   "歡迎社區居民踴躍參加。"]),
            ("p", ["每門課程學分費新臺幣 1,800 元，年滿六十五歲者及身心障礙者享半價優惠。",
                   "報名截止日為八月二十二日，名額有限，額滿為止。洽詢電話：(03) 532-1478。"])])

add(id="q03_ja_prose_qt_dark_15px", kind="prose", renderer="qt6", lang="ja",
    font="Noto Serif CJK JP", px=15, palette="qt-adwaita-dark", colors=QT_ADWAITA_DARK,
    tags=tags("ja", "cjk", "kana", "han", "katakana-loanwords", "serif", "notice", "dark", "fullwidth-punct",
              "corner-quotes", "version", "arrow"), text=src('''
アップデートのお知らせ

いつも「かんたん家計簿」アプリをご利用いただき、ありがとうございます。
最新バージョン 4.2.0 では、レシートの読み取り精度が向上したほか、
クレジットカード明細の自動取り込みに対応しました。

また、ダークモードでグラフの文字が見えにくくなる不具合を修正しています。
アップデート後の初回起動時にはデータの移行を行うため、数分かかる場合があります。
移行中はアプリを終了しないでください。ご意見・ご要望は「設定」→「お問い合わせ」からどうぞ。
'''))

add(id="q04_ja_prose_writer_sans_13px", kind="prose", renderer="lo-png", lang="ja",
    font="Noto Sans", font_asian="Noto Sans CJK JP", lang_asian="ja-JP", pt=10, palette="paper",
    tags=tags("ja", "cjk", "kana", "han", "katakana-loanwords", "document", "notice", "fullwidth-punct",
              "kanji-numerals"),
    blocks=[("h", "町内会だより（七月号）"),
            ("p", ["今年も恒例の夏祭りを、七月二十六日（土）午後四時から児童公園で開催します。",
                   "焼きそばやかき氷の屋台のほか、子ども向けのスーパーボールすくいやビンゴ大会もあります。",
                   "雨天の場合は翌日に延期し、当日の朝七時に町内の掲示板と回覧板でお知らせします。"]),
            ("p", ["準備と片付けを手伝ってくださる方を募集しています。参加できる方は、",
                   "七月十五日までに各班の班長さんへお申し出ください。皆さまのご協力をお願いいたします。"])])

add(id="q05_ko_prose_qt_light_13px_2x", kind="prose", renderer="qt6", lang="ko",
    font="Noto Sans CJK KR", px=13, scale=2, palette="qt-paper", colors=QT_PAPER,
    tags=tags("ko", "cjk", "hangul", "notice", "hidpi", "dates", "phone"), text=src('''
관리사무소 알림

입주민 여러분께 알려 드립니다.
6월 10일(화)부터 12일(목)까지 단지 전체에 정기 소독을 실시합니다.
소독 시간은 오전 10시부터 오후 5시까지이며, 동별 일정은 엘리베이터 게시판을 확인해 주세요.

부재 중인 세대는 현관문 앞에 '소독 필요' 스티커를 붙여 주시면 방문 일정을 다시 잡아 드립니다.
반려동물을 키우는 세대는 소독 전에 관리사무소(031-555-2740)로 미리 연락해 주시기 바랍니다.
'''))

# ==========================================================================
# CJK dialogs and menus
# ==========================================================================
add(id="q06_zhs_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="zh-Hans",
    font="Noto Sans CJK SC", pt=10, palette="adwaita",
    tags=tags("zh-Hans", "cjk", "han", "dialog", "export", "form", "file-name", "version", "path",
              "fullwidth-punct", "latin-in-cjk", "checkbox"),
    width=560,
    yad=["--form", "--text=<b>导出演示文稿</b>\n"
                   "将“2025年度工作总结_v3.2.pptx”导出为 PDF 格式。\n"
                   "共 36 页，预计需要 1 分钟左右。",
         "--field=保存到", "/home/zhangli/桌面",
         "--field=文件名", "2025年度工作总结_v3.2.pdf",
         "--field=页面范围:CB", "全部!当前页!自定义",
         "--field=图片质量:CB", "高（300 dpi）!中（150 dpi）!低（72 dpi）",
         "--field=导出备注页:CHK", "FALSE",
         "--field=导出完成后打开文件:CHK", "TRUE",
         "--button=取消:1", "--button=导出:0"],
    lines=["导出演示文稿", "将“2025年度工作总结_v3.2.pptx”导出为 PDF 格式。", "共 36 页，预计需要 1 分钟左右。",
           "保存到 /home/zhangli/桌面", "文件名 2025年度工作总结_v3.2.pdf", "页面范围 全部",
           "图片质量 高（300 dpi）", "导出备注页", "导出完成后打开文件", "取消 导出"])

add(id="q07_zht_ui_gtk_dark_14px_menu", kind="ui", renderer="gtk3-yad", lang="zh-Hant",
    font="Noto Sans CJK TC", pt=10.5, palette="adwaita-dark", dark=True,
    tags=tags("zh-Hant", "cjk", "han", "menu", "shortcuts", "list-view", "dark", "ellipsis", "degree",
              "latin-in-cjk"), width=400,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=310",
         "--column=影像", "--column=快速鍵",
         "順時針旋轉 90°", "Ctrl+R", "逆時針旋轉 90°", "Ctrl+Shift+R", "水平翻轉", "",
         "裁切", "Ctrl+Shift+X", "調整影像大小…", "Ctrl+Alt+I", "自動色階", "Ctrl+Shift+L",
         "轉換為灰階", "", "匯出為 PNG…", "Ctrl+Shift+E", "儲存", "Ctrl+S", "影像資訊…", "Ctrl+I"],
    lines=["順時針旋轉 90° Ctrl+R", "逆時針旋轉 90° Ctrl+Shift+R", "水平翻轉", "裁切 Ctrl+Shift+X",
           "調整影像大小… Ctrl+Alt+I", "自動色階 Ctrl+Shift+L", "轉換為灰階", "匯出為 PNG… Ctrl+Shift+E",
           "儲存 Ctrl+S", "影像資訊… Ctrl+I"])

add(id="q08_ja_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="ja",
    font="Noto Sans CJK JP", pt=10, palette="adwaita",
    tags=tags("ja", "cjk", "kana", "han", "katakana-loanwords", "dialog", "icon", "update", "version",
              "corner-quotes", "fullwidth-punct", "checkbox"),
    width=560,
    yad=["--image=dialog-information",
         "--text=<b>新しいバージョンを利用できます</b>\n"
         "「フォトアルバム」バージョン 3.14.2 をダウンロードできます（約 86 MB）。\n"
         "インストールを完了するには、アプリケーションの再起動が必要です。",
         "--form", "--field=今後は自動的にアップデートする:CHK", "FALSE",
         "--button=リリースノート:2", "--button=後で:1", "--button=今すぐ再起動:0"],
    lines=["新しいバージョンを利用できます", "「フォトアルバム」バージョン 3.14.2 をダウンロードできます（約 86 MB）。",
           "インストールを完了するには、アプリケーションの再起動が必要です。", "今後は自動的にアップデートする",
           "リリースノート 後で 今すぐ再起動"])

add(id="q09_ja_ui_gtk_dark_12px_menu", kind="ui", renderer="gtk3-yad", lang="ja",
    font="Noto Sans CJK JP", pt=9, palette="adwaita-dark", dark=True,
    tags=tags("ja", "cjk", "kana", "han", "katakana-loanwords", "menu", "shortcuts", "list-view", "dark",
              "ellipsis", "small"), width=340,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=290",
         "--column=ファイル", "--column=キー",
         "新規作成", "Ctrl+N", "開く…", "Ctrl+O", "最近使ったファイル", "", "上書き保存", "Ctrl+S",
         "名前を付けて保存…", "Ctrl+Shift+S", "PDF としてエクスポート…", "", "ページ設定…", "",
         "印刷…", "Ctrl+P", "プロパティ", "Alt+Enter", "閉じる", "Ctrl+W", "終了", "Ctrl+Q"],
    lines=["新規作成 Ctrl+N", "開く… Ctrl+O", "最近使ったファイル", "上書き保存 Ctrl+S",
           "名前を付けて保存… Ctrl+Shift+S", "PDF としてエクスポート…", "ページ設定…", "印刷… Ctrl+P",
           "プロパティ Alt+Enter", "閉じる Ctrl+W", "終了 Ctrl+Q"])

add(id="q10_ko_ui_gtk_light_14px", kind="ui", renderer="gtk3-yad", lang="ko",
    font="Noto Sans CJK KR", pt=10.5, palette="adwaita",
    tags=tags("ko", "cjk", "hangul", "dialog", "upload", "form", "path", "email", "latin-in-cjk", "checkbox"),
    width=580,
    yad=["--form", "--text=<b>클라우드에 백업</b>\n"
                   "선택한 파일 4개(총 127 MB)를 ‘우리 가족 사진’ 폴더에 올립니다.\n"
                   "업로드하는 동안에도 다른 작업을 계속할 수 있습니다.",
         "--field=계정", "jiwoo.park@mail.example",
         "--field=대상 폴더", "/우리 가족 사진/2025 제주도",
         "--field=같은 이름의 파일:CB", "이름 바꾸기!덮어쓰기!건너뛰기",
         "--field=Wi-Fi에 연결된 경우에만 업로드:CHK", "TRUE",
         "--field=완료되면 알림 받기:CHK", "TRUE",
         "--button=취소:1", "--button=업로드:0"],
    lines=["클라우드에 백업", "선택한 파일 4개(총 127 MB)를 ‘우리 가족 사진’ 폴더에 올립니다.",
           "업로드하는 동안에도 다른 작업을 계속할 수 있습니다.", "계정 jiwoo.park@mail.example",
           "대상 폴더 /우리 가족 사진/2025 제주도", "같은 이름의 파일 이름 바꾸기", "Wi-Fi에 연결된 경우에만 업로드",
           "완료되면 알림 받기", "취소 업로드"])

# ==========================================================================
# CJK tables
# ==========================================================================
# Calc gives a column about 0.62 em per character of its longest cell, so CJK-only cells stay short
# (four or five characters) unless a longer cell with Latin letters or digits shares the column.
add(id="q11_zhs_table_calc_grid_13px", kind="table", renderer="lo-png", app="calc", lang="zh-Hans",
    font="Liberation Sans", font_asian="Noto Sans CJK SC", lang_asian="zh-CN", pt=10, palette="calc-grid",
    table_style="calc_grid",
    tags=tags("zh-Hans", "cjk", "han", "spreadsheet", "title", "grid", "shaded-header", "numbers-right",
              "dates", "empty-cell", "fullwidth-punct", "latin-in-cjk"), align="rllrrll",
    title="办公用品采购清单（2025年第二季度）",
    header=["序号", "品名", "规格", "数量", "单价（元）", "部门", "到货日期"],
    rows=[["1", "A4复印纸", "70g，500张/包", "40", "23.50", "行政部", "2025-04-08"],
          ["2", "中性笔", "0.5mm，黑色", "120", "1.80", "市场部", "2025-04-08"],
          ["3", "文件夹", "A4，蓝色", "60", "4.20", "财务部", ""],
          ["4", "订书机", "", "8", "15.00", "行政部", "2025-04-15"],
          ["5", "硒鼓", "HP 88A", "6", "268.00", "技术部", "2025-04-21"],
          ["6", "便利贴", "76×76mm", "30", "3.60", "人事部", ""]])

add(id="q12_zht_table_calc_plain_12px", kind="table", renderer="lo-pdftocairo", app="calc", lang="zh-Hant",
    font="Carlito", font_asian="Noto Sans CJK TC", lang_asian="zh-TW", pt=9, palette="calc-plain",
    table_style="calc_plain",
    tags=tags("zh-Hant", "cjk", "han", "spreadsheet", "title", "borderless", "header-rule", "times",
              "empty-cell", "latin-in-cjk", "small"), align="lllllrl",
    title="秋季班課程時間表",
    header=["課程", "講師", "星期", "時間", "教室", "人數", "備註"],
    rows=[["Excel 進階應用", "陳志明", "一", "19:00–21:00", "B105", "28", ""],
          ["台語歌謠欣賞", "林秀英", "二", "14:00–16:00", "禮堂", "45", "自備歌本"],
          ["手機攝影入門", "王建宏", "三", "19:00–21:00", "A203", "30", "請帶手機"],
          ["銀髮族肌力訓練", "黃美玲", "四", "09:30–11:30", "體育館", "25", ""],
          ["Python 程式設計", "張家豪", "五", "19:00–21:00", "電腦教室", "20", "已額滿"]])

add(id="q13_ja_table_qt_grid_dark_13px", kind="table", renderer="qt6", lang="ja", font="Noto Sans CJK JP",
    px=13, palette="qt-fusion-dark", table_style="qt_grid_dark", grid=True, bold_header=True, dark=True,
    colors=dict(window="#353535", base="#2a2a2a", text="#e0e0e0", button="#3c3c3c",
                button_text="#e0e0e0", mid="#4a4a4a", dark="#1e1e1e", light="#505050"),
    tags=tags("ja", "cjk", "kana", "han", "katakana-loanwords", "dark", "grid", "orders", "codes", "dates",
              "numbers-right", "yen", "empty-cell"), align="lllrrll",
    header=["注文番号", "お客様名", "商品", "数量", "金額（税込）", "出荷予定日", "配送方法"],
    rows=[["A-20417", "佐藤 美咲", "ワイヤレスイヤホン", "1", "12,800円", "2025/05/12", "宅配便"],
          ["A-20418", "鈴木 健太", "USB-C 充電ケーブル（2 m）", "3", "3,960円", "2025/05/12", "ネコポス"],
          ["A-20421", "高橋 由美", "ノートパソコン用スタンド", "1", "4,580円", "", "宅配便"],
          ["A-20425", "田中 翔", "モバイルバッテリー 10000mAh", "2", "7,760円", "2025/05/14", "宅配便"],
          ["A-20430", "伊藤 さくら", "スマートウォッチ用バンド", "1", "1,980円", "未定", "ネコポス"]])

add(id="q14_ko_table_qt_grid_16px", kind="table", renderer="qt6", lang="ko", font="Noto Sans CJK KR",
    px=16, palette="qt-fusion-light", table_style="qt_grid", grid=True, bold_header=True,
    colors=dict(window="#efefef", base="#ffffff", text="#000000"),
    tags=tags("ko", "cjk", "hangul", "grid", "bills", "numbers-right", "thousands-sep", "empty-cell"),
    align="lrrrl",
    header=["항목", "4월", "5월", "6월", "비고"],
    rows=[["일반관리비", "45,200", "45,200", "45,200", ""],
          ["청소비", "12,000", "12,000", "12,000", ""],
          ["승강기 유지비", "3,800", "3,800", "4,100", "6월 부품 교체"],
          ["전기료(세대)", "38,450", "41,720", "52,980", "에어컨 사용 증가"],
          ["수도료", "17,300", "16,850", "18,900", ""],
          ["합계", "116,750", "119,570", "133,180", ""]])

# ==========================================================================
# CJK terminals (Latin one cell, Han, kana, Hangul and full-width punctuation two)
# ==========================================================================
add(id="q15_zhs_code_xterm_dark_13px", kind="code", renderer="xterm-xft", lang="zh-Hans",
    font="WenQuanYi Micro Hei Mono", px=13, palette="xterm-dark", bg="#1e1e1e", fg="#d4d4d4",
    prompt="chen@dev-box:~/projects/attendance$ ", color_prompt=True,
    command="git log --oneline --no-decorate -7", final_prompt=True,
    tags=tags("zh-Hans", "cjk", "han", "terminal", "prompt", "ansi-color", "git", "dark", "hex",
              "fullwidth-punct", "latin-in-cjk", "double-width"),
    text=src('''
3f9c2a1 修复导出考勤表时中文文件名乱码的问题
b81e4d7 请假审批增加抄送人，默认抄送部门主管
7a0d5e3 升级依赖：spring-boot 3.2.5，mysql-connector 8.4.0
e2c6f90 统计页面按月份分组，支持导出 Excel
0d4b8a6 登录连续失败 5 次后锁定账号 30 分钟
91f37ce 打卡时间允许前后 3 分钟的误差
c5a2e18 初始化项目结构
'''))

add(id="q16_ja_code_xterm_light_14px", kind="code", renderer="xterm-xft", lang="ja",
    font="DejaVu Sans Mono", px=14, palette="xterm-light", bg="#ffffff", fg="#1a1a1a",
    prompt="yuki@thinkpad:~/Documents$ ", command="ls -l --time-style=long-iso", final_prompt=True,
    tags=tags("ja", "cjk", "kana", "han", "katakana-loanwords", "terminal", "prompt", "file-listing",
              "dates", "fullwidth-punct", "double-width", "font-fallback"),
    text=src('''
合計 4928
drwxr-xr-x 3 yuki yuki    4096 2025-01-19 14:05 backup_before_upgrade_2025-01-19
drwxr-xr-x 2 yuki yuki    4096 2025-04-02 19:40 スクリーンショット
-rw-r--r-- 1 yuki yuki    2210 2025-04-11 08:31 メモ_買い物リスト.txt
-rw-r--r-- 1 yuki yuki  132870 2025-03-28 17:02 売上報告（第1四半期）.xlsx
-rw-r--r-- 1 yuki yuki 4821337 2025-04-06 11:48 旅行の写真.zip
-rw-r--r-- 1 yuki yuki   48213 2025-04-10 09:15 見積書_山田商事_2025年4月.pdf
-rw-r--r-- 1 yuki yuki   20944 2025-04-09 22:17 議事録_0409.docx
'''))

add(id="q17_ko_code_xterm_dark_12px", kind="code", renderer="xterm-xft", lang="ko",
    font="WenQuanYi Micro Hei Mono", px=12, palette="xterm-ubuntu-dark", bg="#300a24", fg="#ffffff",
    prompt="minho@web01:~$ ", color_prompt=True, command="tail -n 8 /var/log/shop/settle-batch.log",
    final_prompt=True,
    tags=tags("ko", "cjk", "hangul", "terminal", "prompt", "ansi-color", "log", "log-levels", "dark",
              "latin-in-cjk", "double-width"),
    text=src('''
2025-06-02 03:00:01 [INFO ] Starting job settle-daily v2.8.1 (host=web01, pid=48213)
2025-06-02 03:00:01 [INFO ] 정산 배치 시작
2025-06-02 03:00:04 [INFO ] 대상 주문 1,284건 조회 완료
2025-06-02 03:02:17 [WARN ] 결제 금액 불일치: order_id=20250601-00417 (PG 응답 지연)
2025-06-02 03:02:18 [INFO ] 재시도 1/3 성공
2025-06-02 03:05:40 [ERROR] 환불 실패: 카드사 점검 시간 (03:00~04:00)
2025-06-02 03:05:41 [INFO ] 실패한 건은 다음 배치에서 다시 처리합니다
2025-06-02 03:06:12 [INFO ] 배치 종료, 소요 시간 6분 11초
'''))

# ==========================================================================
# Cyrillic script
# ==========================================================================
add(id="q18_ru_prose_writer_serif_16px", kind="prose", renderer="lo-pdftocairo", lang="ru",
    font="DejaVu Serif", pt=12, palette="paper",
    tags=tags("ru", "cyrillic", "serif", "document", "notice", "yo", "numero", "dashes", "phone"),
    blocks=[("h", "Приём в детскую музыкальную школу № 2"),
            ("p", ["С 20 мая по 10 июня школа набирает детей от 6 до 12 лет на отделения",
                   "фортепиано, скрипки, гитары, народных инструментов и сольного пения.",
                   "Прослушивание займёт 15–20 минут: ребёнку предложат повторить ритм,",
                   "спеть знакомую песню и ответить на пару несложных вопросов."]),
            ("p", ["Для записи нужны копия свидетельства о рождении, медицинская справка",
                   "и заявление одного из родителей. Обучение бесплатное, инструменты",
                   "для начинающих выдаются на время занятий. Справки по телефону",
                   "8 (4912) 55-37-08 с 10:00 до 17:00, кроме субботы и воскресенья."])])

add(id="q19_uk_ui_gtk_light_12px", kind="ui", renderer="gtk3-yad", lang="uk", font="Noto Sans", pt=9,
    palette="adwaita", tags=tags("uk", "cyrillic", "dialog", "payment", "form", "guillemets",
                                 "decimal-comma", "checkbox", "small"),
    width=500,
    yad=["--form", "--text=<b>Підтвердження платежу</b>\n"
                   "Перевірте реквізити перед оплатою; комісія банку становить 0,5%.",
         "--field=Отримувач", "КП «Житомирводоканал»",
         "--field=Особовий рахунок", "0412-77853",
         "--field=Період:CB", "Травень 2025!Квітень 2025",
         "--field=Сума до сплати, грн", "486,20",
         "--field=Зберегти шаблон платежу:CHK", "TRUE",
         "--field=Надіслати квитанцію на пошту:CHK", "FALSE",
         "--button=Назад:1", "--button=Сплатити:0"],
    lines=["Підтвердження платежу", "Перевірте реквізити перед оплатою; комісія банку становить 0,5%.",
           "Отримувач КП «Житомирводоканал»", "Особовий рахунок 0412-77853", "Період Травень 2025",
           "Сума до сплати, грн 486,20", "Зберегти шаблон платежу", "Надіслати квитанцію на пошту",
           "Назад Сплатити"])

add(id="q20_sr_prose_qt_dark_14px", kind="prose", renderer="qt6", lang="sr-Cyrl",
    font="Liberation Sans", px=14, palette="qt-nord-dark", colors=QT_NORD,
    tags=tags("sr-Cyrl", "cyrillic", "notice", "dark", "serbian-letters", "serbian-quotes", "phone"),
    text=src('''
Обавештење о затварању базена

Поштовани суграђани, због редовног годишњег одржавања затворени базен
у Спортском центру „Младост“ неће радити од 1. до 14. јула. У том периоду
мењаће се филтери, поправљаће се плочице и очистиће се свлачионице.
За то време неће радити ни сауна ни џакузи.

Чланарине које важе у јулу биће продужене за две недеље. Ђаци који похађају
школу пливања наставиће часове 15. јула, по истом распореду. Отворени базен
ради као и обично, сваког дана од 9 до 19 часова. Додатне информације можете
добити на телефон 021 555 613 или на благајни центра. Хвала на разумевању!
'''))

add(id="q21_kk_table_qt_grid_13px", kind="table", renderer="qt6", lang="kk", font="Noto Sans", px=13,
    palette="qt-fusion-light", table_style="qt_grid", grid=True, bold_header=True,
    colors=dict(window="#efefef", base="#ffffff", text="#000000"),
    tags=tags("kk", "cyrillic", "grid", "timetable", "kazakh-letters", "times", "dashes", "empty-cell"),
    align="llrrll",
    header=["Пойыз", "Бағыты", "Жөнелу", "Келу", "Жолда", "Ескерту"],
    rows=[["001Ц", "Астана — Алматы", "18:32", "08:10", "13 сағ 38 мин", "Тальго"],
          ["053Т", "Астана — Шымкент", "21:15", "17:40", "20 сағ 25 мин", "Жаңа вагондар"],
          ["081Х", "Қарағанды — Өскемен", "19:05", "10:20", "15 сағ 15 мин", "Күн сайын"],
          ["337Т", "Орал — Ақтөбе", "06:40", "14:55", "8 сағ 15 мин", ""],
          ["715Х", "Түркістан — Қызылорда", "09:10", "13:35", "4 сағ 25 мин", "Сәрсенбіде жүрмейді"],
          ["112Ц", "Ұлытау — Жезқазған", "07:20", "09:45", "2 сағ 25 мин", ""]])

# ==========================================================================
# Greek script
# ==========================================================================
add(id="q22_el_prose_writer_sans_15px", kind="prose", renderer="lo-png", lang="el",
    font="Carlito", pt=11, palette="paper",
    tags=tags("el", "greek", "document", "notice", "tonos", "dialytika", "ordinal", "phone"),
    blocks=[("h", "Ενημέρωση για τη γιορτή λήξης της σχολικής χρονιάς"),
            ("p", ["Αγαπητοί γονείς, η γιορτή λήξης του 3ου Δημοτικού Σχολείου θα γίνει την Παρασκευή 13 Ιουνίου",
                   "στις 19:30 στην αυλή του σχολείου. Τα παιδιά της πέμπτης και της έκτης τάξης έχουν ετοιμάσει",
                   "θεατρικό έργο, ενώ η χορωδία θα τραγουδήσει παραδοσιακά τραγούδια από την Κρήτη."]),
            ("p", ["Παρακαλούμε να φέρετε μια καρέκλα ή ένα σκαμπό, γιατί οι θέσεις είναι περιορισμένες.",
                   "Ο Σύλλογος Γονέων θα προσφέρει λεμονάδα και κουλουράκια, και τα έσοδα από τον μπαζάρ",
                   "θα διατεθούν για τον προϋπολογισμό της σχολικής βιβλιοθήκης. Για απορίες απευθυνθείτε",
                   "στην κ. Μαρία Ζαχαρίου (τηλ. 2810 555 204). Σας περιμένουμε όλους!"])])

add(id="q23_el_ui_gtk_dark_13px", kind="ui", renderer="gtk3-yad", lang="el", font="Noto Sans", pt=10,
    palette="adwaita-dark", dark=True,
    tags=tags("el", "greek", "dialog", "booking", "form", "tonos", "dates", "times", "checkbox", "dark"),
    width=540,
    yad=["--form", "--text=<b>Κράτηση ραντεβού</b>\n"
                   "Επιλέξτε ημερομηνία και ώρα. Θα λάβετε SMS επιβεβαίωσης στο κινητό σας.",
         "--field=Ονοματεπώνυμο", "Γιώργος Δημητρίου",
         "--field=Υπηρεσία:CB", "Έκδοση διαβατηρίου!Ανανέωση άδειας οδήγησης!Βεβαίωση μόνιμης κατοικίας",
         "--field=Ημερομηνία", "Τρίτη 17/06/2025",
         "--field=Ώρα:CB", "10:30!11:00!11:30",
         "--field=Υπενθύμιση μία ημέρα πριν:CHK", "TRUE",
         "--button=Άκυρο:1", "--button=Κράτηση:0"],
    lines=["Κράτηση ραντεβού", "Επιλέξτε ημερομηνία και ώρα. Θα λάβετε SMS επιβεβαίωσης στο κινητό σας.",
           "Ονοματεπώνυμο Γιώργος Δημητρίου", "Υπηρεσία Έκδοση διαβατηρίου", "Ημερομηνία Τρίτη 17/06/2025",
           "Ώρα 10:30", "Υπενθύμιση μία ημέρα πριν", "Άκυρο Κράτηση"])

# Greek decimal commas are text cells here, as typed.
add(id="q24_el_table_calc_zebra_13px", kind="table", renderer="lo-pdftoppm", app="calc", lang="el",
    font="Liberation Sans", pt=10, palette="calc-zebra", table_style="calc_zebra",
    tags=tags("el", "greek", "spreadsheet", "zebra", "dark-header", "timetable", "times", "decimal-comma",
              "numbers-right", "latin-names", "empty-cell"), align="llrrrl",
    header=["Δρομολόγιο", "Πλοίο", "Αναχώρηση", "Άφιξη", "Τιμή (€)", "Σημειώσεις"],
    rows=[["Πειραιάς – Νάξος", "Blue Star Delos", "07:25", "13:05", "42,50", ""],
          ["Πειραιάς – Σαντορίνη", "Champion Jet 2", "07:00", "12:10", "89,00", "Ταχύπλοο"],
          ["Ραφήνα – Άνδρος", "Θεολόγος Π.", "08:00", "10:00", "18,20", ""],
          ["Πειραιάς – Αίγινα", "Αχαιός", "09:15", "10:30", "11,50", "Καθημερινά"],
          ["Λαύριο – Κέα", "Μαρίνα", "10:30", "11:30", "12,00", "Εκτός Τετάρτης"],
          ["Πειραιάς – Χανιά", "Κνωσός Παλάς", "21:00", "06:30", "45,00", "Νυχτερινό, καμπίνες"]])

# ==========================================================================
# Mixed lines
# ==========================================================================
add(id="q25_mix_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", lang="en+zh-Hans+ja+ko",
    font="Cantarell", pt=10, palette="adwaita",
    tags=tags("en+zh-Hans+ja+ko", "mixed", "contains:latin", "contains:cjk", "dialog", "icon", "file-name",
              "quotes", "font-fallback", "checkbox"), width=600,
    yad=["--image=dialog-question",
         "--text=<b>Replace 3 files in “Shared/Asia Team”?</b>\n"
         "The folder already contains 会议纪要_2025-06-03.docx, 見積書_改訂版.pdf\n"
         "and 제품사진_최종.zip. The copies you are uploading are newer.",
         "--form", "--field=Keep the older versions in the Trash:CHK", "TRUE",
         "--button=Skip:2", "--button=Cancel:1", "--button=Replace:0"],
    lines=["Replace 3 files in “Shared/Asia Team”?",
           "The folder already contains 会议纪要_2025-06-03.docx, 見積書_改訂版.pdf",
           "and 제품사진_최종.zip. The copies you are uploading are newer.",
           "Keep the older versions in the Trash", "Skip Cancel Replace"])
