"""Items of a small native tuning set: terminal output drawn with box-drawing characters (tree,
systemd's status), by xterm with Xft fonts. Rendered like the native check set:

    python3 native_render.py --content /path/to/bench/tuning-set/content_native_tune.py \\
        --set native-tune --out /work/sets/native-tune
"""
# flake8: noqa: F821  (add, src and the palettes come from native_render.py)

add(id="n01_tree_xterm_light_13px", kind="code", renderer="xterm-xft", lang="shell",
    font="DejaVu Sans Mono", px=13, palette="xterm-light", bg="#ffffff", fg="#1e1e1e",
    prompt="kim@dev:~/src$ ", command="tree -L 2 api", final_prompt=True,
    tags=["prompt", "box-drawing"], text=src('''
api
\u251c\u2500\u2500 cmd
\u2502   \u2514\u2500\u2500 server
\u251c\u2500\u2500 internal
\u2502   \u251c\u2500\u2500 auth
\u2502   \u251c\u2500\u2500 billing
\u2502   \u2514\u2500\u2500 store
\u251c\u2500\u2500 go.mod
\u251c\u2500\u2500 go.sum
\u2514\u2500\u2500 Makefile

6 directories, 3 files
'''))

add(id="n02_status_xterm_dark_12px", kind="code", renderer="xterm-xft", lang="log",
    font="Liberation Mono", px=12, palette="xterm-grey-dark", bg="#1c1c1c", fg="#d0d0d0",
    prompt="root@web1:~# ", command="systemctl status nginx", final_prompt=True,
    tags=["prompt", "box-drawing", "dark"], text=src('''
* nginx.service - A high performance web server and a reverse proxy server
     Loaded: loaded (/lib/systemd/system/nginx.service; enabled; preset: enabled)
     Active: active (running) since Tue 2024-11-05 08:12:44 UTC; 3h 2min ago
   Main PID: 1042 (nginx)
      Tasks: 3 (limit: 4557)
     CGroup: /system.slice/nginx.service
             \u251c\u25001042 "nginx: master process /usr/sbin/nginx -g daemon on;"
             \u251c\u25001043 "nginx: worker process"
             \u2514\u25001044 "nginx: worker process"
'''))

add(id="n03_tree_xterm_dark_14px", kind="code", renderer="xterm-xft", lang="shell",
    font="JetBrains Mono", px=14, palette="xterm-mocha-dark", bg="#1e1e2e", fg="#cdd6f4",
    prompt="$ ", command="tree docs", final_prompt=True, tags=["prompt", "box-drawing", "dark"],
    text=src('''
docs
\u251c\u2500\u2500 guide
\u2502   \u251c\u2500\u2500 install.md
\u2502   \u2514\u2500\u2500 upgrade.md
\u251c\u2500\u2500 reference
\u2502   \u2514\u2500\u2500 cli.md
\u2514\u2500\u2500 index.md

2 directories, 4 files
'''))

# Lists set with a bullet character, as notices, documents and dialogs set them.
add(id="n04_bullets_qt_light_14px", kind="prose", renderer="qt6", font="Noto Sans", px=14,
    palette="qt-white", colors=dict(window="#ffffff", base="#ffffff", text="#1d1d1f"),
    tags=["notice", "bullets"], text=src('''
Before the office move on Friday

Please pack your desk by Thursday evening. The movers start at 7:00 and
take everything that carries a green label.
\u2022 Label each box with your name and the new room number (for example 3.14).
\u2022 Laptops, chargers and headsets travel with you, not with the movers.
\u2022 Plants go in the crates by the lift; the caretaker waters them on Monday.

Questions: facilities@example.org or extension 2207.
'''))

add(id="n05_bullets_writer_serif_13px", kind="prose", renderer="lo-png",
    font="Liberation Serif", pt=10, palette="paper", tags=["document", "bullets"],
    blocks=[("h", "Checklist for the spring open day"),
            ("p", ["\u2022 Book the hall by 15 February and confirm the caterer (menu B, 120 guests).",
                   "\u2022 Print 300 leaflets; the proofs are in the shared folder under \u201cOpen day\u201d.",
                   "\u2022 Ask two volunteers to run the cloakroom from 9:30 to 16:00."]),
            ("p", ["Costs so far: \u00a3412 for the hall, \u00a396 for printing."])])

add(id="n06_bullets_qt_dark_12px", kind="prose", renderer="qt6", font="DejaVu Sans", px=12,
    palette="qt-forum-dark", colors=dict(window="#202124", base="#202124", text="#e8eaed"),
    tags=["notice", "bullets", "dark"], text=src('''
Changes in 5.2
\u2022 Faster start-up on machines with many fonts installed.
\u2022 The export dialog remembers the last folder.
\u2022 Fixed: a crash when the printer went offline (#2210).
'''))

add(id="n07_bullets_gtk_light_13px", kind="ui", renderer="gtk3-yad", font="Cantarell", pt=10,
    palette="adwaita", tags=["dialog", "bullets"], width=520,
    yad=["--text=<b>Before you continue</b>\n"
         "\u2022 Close every open document.\n"
         "\u2022 Connect the laptop to power.\n"
         "\u2022 Keep the network cable plugged in.",
         "--button=Cancel:1", "--button=Continue:0"],
    lines=["Before you continue", "\u2022 Close every open document.", "\u2022 Connect the laptop to power.",
           "\u2022 Keep the network cable plugged in.", "Cancel Continue"])
