"""Items of the bitmap-check set: terminal text drawn by xterm with its core bitmap fonts only (hard
two-colour glyphs, one-pixel strokes, no anti-aliasing), in sizes and faces the native sets do not
use, for checking a change meant for such fonts.  Rendered by native_render.py from the development
set's tools:

    python3 native_render.py --content /path/to/bench/tuning-set/content_bitmap_check.py \\
        --set bitmap-check --out /work/sets/bitmap-check

Ids: bNN_<lang>_xterm_<font>_<theme>.  ISO 8859-1 fonts: ASCII text only.
"""
# flake8: noqa: F821  (add and src come from native_render.py)

add(id="b01_git_xterm_6x10_light", kind="code", renderer="xterm-core", lang="log",
    font="6x10", px=10, palette="xterm-light", bg="#ffffff", fg="#000000",
    prompt="lee@desk:~/work/atlas$ ", command="git log --oneline --graph -n 12",
    tags=["bitmap-font", "prompt", "hashes"], text=src(r'''
* 4f2c9e1 (HEAD -> main, origin/main) Fix off-by-one in tile index (#212)
* 8a1d03b Merge branch 'feature/geojson-export'
|\
| * c77e5a0 Export layers as GeoJSON; keep property order
| * 19b4f6d Add --precision flag to the exporter
* | e03a2f8 Bump pyproj from 3.6.0 to 3.6.1
|/
* 6d91b7c Cache projected bounds per zoom level
* 2be40aa Docs: explain the tile numbering scheme
* 0c5f1e9 Tests for antimeridian wrapping
* a4e88d2 Release 0.9.3
'''))

add(id="b02_py_xterm_7x13B_dark", kind="code", renderer="xterm-core", lang="python",
    font="7x13B", px=13, palette="xterm-grey-dark", bg="#101010", fg="#d0d0d0",
    tags=["bitmap-font", "bold", "indentation"], text=src(r'''
def chunked(items, size):
    """Yield lists of at most `size` items, in order."""
    if size < 1:
        raise ValueError(f"size must be positive, got {size!r}")
    batch = []
    for item in items:
        batch.append(item)
        if len(batch) == size:
            yield batch
            batch = []
    if batch:
        yield batch


totals = {name: sum(v) for name, v in groups.items() if v}
print(sorted(totals, key=totals.get, reverse=True)[:3])
'''))

add(id="b03_make_xterm_8x16_light", kind="code", renderer="xterm-core", lang="shell",
    font="8x16", px=16, palette="xterm-paper-light", bg="#f5f3ea", fg="#1a1a1a",
    prompt="pat@ci-07:~/src/lzw$ ", command="make test",
    tags=["bitmap-font", "prompt", "carets", "compiler"], text=src(r'''
gcc -std=c99 -O2 -Wall -c lzw.c -o build/lzw.o
lzw.c: In function 'lzw_decode':
lzw.c:143:17: error: 'prev' undeclared (first use in this function); did you mean 'pre'?
  143 |         out[n++] = prev;
      |                    ^~~~
      |                    pre
lzw.c:151:9: warning: implicit declaration of function 'memcopy' [-Wimplicit-function-declaration]
  151 |         memcopy(dst, table[code].bytes, table[code].len);
      |         ^~~~~~~
make: *** [Makefile:14: build/lzw.o] Error 1
'''))

add(id="b04_json_xterm_9x18_dark", kind="code", renderer="xterm-core", lang="json",
    font="9x18", px=18, palette="xterm-grey-dark", bg="#000000", fg="#e8e8e8",
    tags=["bitmap-font", "json", "numbers"], text=src(r'''
{
  "name": "relay-worker",
  "version": "2.14.0",
  "replicas": 3,
  "resources": {"cpu": "250m", "memory": "512Mi"},
  "env": [
    {"name": "QUEUE_URL", "value": "amqp://mq.internal:5672/jobs"},
    {"name": "MAX_RETRIES", "value": "5"},
    {"name": "BACKOFF_MS", "value": "1500"}
  ],
  "healthcheck": {"path": "/healthz", "interval": 10, "timeout": 2.5}
}
'''))

add(id="b05_ls_xterm_10x20_light", kind="code", renderer="xterm-core", lang="shell",
    font="10x20", px=20, palette="xterm-light", bg="#ffffff", fg="#202020",
    prompt="root@nas:/srv/media# ", command="ls -la",
    tags=["bitmap-font", "prompt", "columns"], text=src(r'''
total 48
drwxr-xr-x  6 media media  4096 Nov 28 21:14 .
drwxr-xr-x  5 root  root   4096 Mar  2  2023 ..
-rw-r--r--  1 media media   220 Mar  2  2023 .profile
drwxrwxr-x 14 media media  4096 Nov 30 08:02 films
drwxrwxr-x  3 media media  4096 Oct 11 17:45 music
-rw-rw-r--  1 media media 18342 Nov 28 21:14 index.db
lrwxrwxrwx  1 root  root     17 Jan  9  2024 latest -> films/2024-11-30
drwx------  2 media media  4096 Jun  4 12:00 .ssh
'''))

add(id="b06_pytest_xterm_6x12_light", kind="code", renderer="xterm-core", lang="log",
    font="6x12", px=12, palette="xterm-light", bg="#fdfdfd", fg="#111111",
    prompt="kim@t14:~/calc$ ", command="pytest -q",
    tags=["bitmap-font", "prompt", "rules", "test-output"], text=src(r'''
....F...                                                                 [100%]
=================================== FAILURES ===================================
_________________________________ test_divide __________________________________

    def test_divide():
>       assert divide(7, 2) == 3.5
E       assert 3 == 3.5
E        +  where 3 = divide(7, 2)

tests/test_ops.py:18: AssertionError
=========================== short test summary info ============================
FAILED tests/test_ops.py::test_divide - assert 3 == 3.5
1 failed, 7 passed in 0.05s
'''))

add(id="b07_sql_xterm_8x13B_dark", kind="code", renderer="xterm-core", lang="sql",
    font="8x13B", px=13, palette="xterm-grey-dark", bg="#1e1e1e", fg="#dcdcdc",
    prompt="shop=> ", command="SELECT status, count(*), round(avg(total), 2) FROM orders GROUP BY 1;",
    tags=["bitmap-font", "bold", "psql", "rules"], text=src(r'''
  status   | count |  round
-----------+-------+---------
 paid      |  1842 |   57.31
 refunded  |    37 |  102.90
 pending   |   211 |   44.08
 cancelled |    96 |   61.75
(4 rows)
'''))

add(id="b08_rs_xterm_clR7x14_light", kind="code", renderer="xterm-core", lang="rust",
    font="-schumacher-clean-medium-r-normal--14-140-75-75-c-70-iso646.1991-irv", px=14,
    palette="xterm-paper-light", bg="#f7f7f2", fg="#222222",
    tags=["bitmap-font", "generics", "symbols"], text=src(r'''
use std::collections::HashMap;

fn word_counts(text: &str) -> HashMap<&str, usize> {
    let mut counts = HashMap::new();
    for word in text.split_whitespace() {
        *counts.entry(word.trim_matches(|c: char| !c.is_alphanumeric())).or_insert(0) += 1;
    }
    counts.retain(|w, _| !w.is_empty());
    counts
}

fn main() {
    let c = word_counts("to be, or not to be: that is the question");
    println!("{:?}", c.get("be"));
}
'''))
