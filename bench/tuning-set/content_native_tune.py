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
