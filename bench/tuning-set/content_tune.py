"""Content of the TUNE evaluation set (a larger set for tuning, beside the dev set).

Same kinds of rendering as content_dev.py, with different texts and tables, so
that tuning is not fitted to the 15 dev strings.  Rendered by gen_eval.py
(python3 gen_eval.py --set tune --out DIR); every text here is exactly the
ground truth.
"""

ITEMS = []


def add(**kw):
    ITEMS.append(kw)


# ---------------------------------------------------------------- code (21)
add(id="t01_py_light_13px", style="code", lang="python", theme="lightplus",
    font="JetBrains Mono", px=13, tags=["syntax", "quotes", "decorator"], text=r'''
import logging
from dataclasses import dataclass, field

log = logging.getLogger(__name__)


@dataclass(frozen=True)
class Retry:
    attempts: int = 3
    backoff: float = 0.5
    codes: tuple = field(default=(429, 500, 502, 503))

    def delay(self, n: int) -> float:
        """Seconds to wait before attempt n (1-based)."""
        return 0.0 if n <= 1 else self.backoff * 2 ** (n - 2)
''')

add(id="t02_py_dark_12px", style="code", lang="python", theme="monokai",
    font="Fira Code", px=12, tags=["syntax", "small", "dict", "0-O"], text=r'''
COLORS = {"OK": "\033[32m", "WARN": "\033[33m", "FAIL": "\033[31m"}
RESET = "\033[0m"


def report(results, verbose=False):
    width = max((len(r.name) for r in results), default=10)
    failed = 0
    for r in sorted(results, key=lambda r: (r.status != "FAIL", r.name)):
        if r.status == "FAIL":
            failed += 1
        elif not verbose:
            continue
        print(f"{COLORS[r.status]}{r.status:<4}{RESET} {r.name:<{width}} {r.ms:>7.1f} ms")
    return 1 if failed else 0
''')

add(id="t03_py_light_14px_2x", style="code", lang="python", theme="github",
    font="DejaVu Sans Mono", px=14, scale=2, tags=["syntax", "hidpi", "async"], text=r'''
async def fetch_all(urls, limit=8):
    sem = asyncio.Semaphore(limit)
    async with aiohttp.ClientSession(timeout=ClientTimeout(total=30)) as s:
        async def one(u):
            async with sem, s.get(u) as resp:
                resp.raise_for_status()
                return u, await resp.json()
        pairs = await asyncio.gather(*(one(u) for u in urls), return_exceptions=True)
    return {u: d for u, d in (p for p in pairs if not isinstance(p, Exception))}
''')

add(id="t04_cpp_light_13px", style="code", lang="cpp", theme="lightplus",
    font="Hack", px=13, tags=["syntax", "templates", "include"], text=r'''
#include <algorithm>
#include <vector>

template <typename T>
std::vector<T> top_k(std::vector<T> v, std::size_t k) {
    if (k >= v.size()) {
        std::sort(v.begin(), v.end(), std::greater<T>{});
        return v;
    }
    std::nth_element(v.begin(), v.begin() + k, v.end(), std::greater<T>{});
    v.resize(k);
    std::sort(v.begin(), v.end(), std::greater<T>{});
    return v;  // O(n + k log k)
}
''')

add(id="t05_cpp_dark_11px", style="code", lang="cpp", theme="darkplus",
    font="JetBrains Mono", px=11, tags=["syntax", "small", "bit-ops", "hex"], text=r'''
namespace crc {
constexpr uint32_t kPoly = 0xEDB88320u;

constexpr std::array<uint32_t, 256> make_table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int j = 0; j < 8; ++j) c = (c & 1) ? (kPoly ^ (c >> 1)) : (c >> 1);
        t[i] = c;
    }
    return t;
}

uint32_t update(uint32_t crc, const uint8_t* p, size_t n) {
    static constexpr auto T = make_table();
    crc = ~crc;
    while (n--) crc = T[(crc ^ *p++) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}
}  // namespace crc
''')

add(id="t06_ts_dark_13px_2x", style="code", lang="ts", theme="onedark",
    font="Fira Code", px=13, scale=2, tags=["syntax", "hidpi", "italic-comments", "generics"],
    text=r'''
interface Page<T> {
  items: T[];
  next?: string;
}

// Walk every page of a paginated endpoint.
export async function* paginate<T>(url: string, token: string): AsyncGenerator<T> {
  let next: string | undefined = url;
  while (next) {
    const res = await fetch(next, { headers: { Authorization: `Bearer ${token}` } });
    if (!res.ok) throw new Error(`HTTP ${res.status} for ${next}`);
    const page = (await res.json()) as Page<T>;
    yield* page.items;
    next = page.next;
  }
}
''')

add(id="t07_ts_light_14px", style="code", lang="ts", theme="solarized",
    font="Liberation Mono", px=14, tags=["syntax", "low-contrast", "italic-comments", "enum"],
    text=r'''
enum Level { Debug = 10, Info = 20, Warn = 30, Error = 40 }

/* Parse "LEVEL=warn" style settings; unknown names fall back to Info. */
export function parseLevel(raw: string | null): Level {
  const name = (raw ?? '').trim().toLowerCase();
  const table: Record<string, Level> = {
    debug: Level.Debug, info: Level.Info, warn: Level.Warn, error: Level.Error,
  };
  return table[name] ?? Level.Info;
}
''')

add(id="t08_json_light_12px", style="code", lang="json", theme="github",
    font="Hack", px=12, subpixel=True, tags=["syntax", "small", "subpixel", "nested"], text=r'''
{
  "name": "@acme/billing-ui",
  "version": "2.14.0",
  "private": true,
  "scripts": {
    "dev": "vite --port 5173",
    "build": "tsc -b && vite build",
    "test": "vitest run --coverage",
    "lint": "eslint 'src/**/*.{ts,tsx}' --max-warnings=0"
  },
  "dependencies": {
    "react": "^18.3.1",
    "zod": "~3.23.8"
  },
  "engines": { "node": ">=20.11" }
}
''')

add(id="t09_json_dark_11px", style="code", lang="json", theme="monokai",
    font="DejaVu Sans Mono", px=11, tags=["syntax", "small", "numbers", "null"], text=r'''
[
  {"id": 1001, "sku": "LX-01O", "qty": 0, "price": 19.90, "tags": ["sale", "outlet"]},
  {"id": 1002, "sku": "LX-I10", "qty": 12, "price": 7.05, "tags": []},
  {"id": 1003, "sku": "KB-l00", "qty": 3, "price": 129.00, "tags": null},
  {"id": 1004, "sku": "MS-0I1", "qty": 250, "price": 0.99, "discount": -0.15}
]
''')

add(id="t10_sh_dark_12px", style="code", lang="sh", theme="onedark",
    font="Hack", px=12, tags=["syntax", "small", "italic-comments", "variables"], text=r'''
#!/usr/bin/env bash
set -euo pipefail

# backup.sh - keep the last 7 nightly dumps of the database
DEST="/var/backups/pg"
STAMP=$(date +%Y-%m-%d_%H%M)
mkdir -p "$DEST"
pg_dump -Fc -d "${DB_NAME:-app}" -f "$DEST/app-$STAMP.dump"
ls -1t "$DEST"/app-*.dump | tail -n +8 | xargs -r rm --
echo "backup ok: $(du -h "$DEST/app-$STAMP.dump" | cut -f1)"
''')

add(id="t11_sh_light_13px_2x", style="code", lang="sh", theme="lightplus",
    font="Liberation Mono", px=13, scale=2, tags=["syntax", "hidpi", "loop", "case"], text=r'''
for f in "$@"; do
    case "${f##*.}" in
        png|jpg) convert "$f" -resize '1600x1600>' -quality 85 "out/${f%.*}.jpg" ;;
        svg)     cp "$f" out/ ;;
        *)       echo "skip: $f" >&2; continue ;;
    esac
    n=$((n + 1))
done
echo "$n file(s) written to out/"
''')

add(id="t12_term_dark_12px", style="terminal", lang="sh", theme="ubuntu",
    font="DejaVu Sans Mono", px=12, tags=["terminal", "aligned-spaces", "small", "ls"],
    marks=[(r"\S+/$", "blue"), (r"run\.sh$", "green")], text=r'''
ana@build01:~/src/morse$ ls -la
total 48
drwxr-xr-x  5 ana ana  4096 Mar 11 09:14 ./
drwxr-xr-x 12 ana ana  4096 Mar  2 17:40 ../
-rw-r--r--  1 ana ana   221 Mar 11 09:02 .editorconfig
drwxr-xr-x  8 ana ana  4096 Mar 11 09:14 .git/
-rw-r--r--  1 ana ana  1067 Feb 27 22:31 LICENSE
-rw-r--r--  1 ana ana  3310 Mar 10 18:55 README.md
-rwxr-xr-x  1 ana ana   512 Mar  9 11:20 run.sh
drwxr-xr-x  3 ana ana  4096 Mar 10 18:55 src/
drwxr-xr-x  2 ana ana  4096 Mar  8 14:07 tests/
''')

add(id="t13_term_light_13px", style="terminal", lang="sh", theme="xterm",
    font="Liberation Mono", px=13, tags=["terminal", "aligned-spaces", "df", "light"],
    marks=[(r"9[0-9]%", "red")], text=r'''
root@nas:/# df -h -x tmpfs
Filesystem      Size  Used Avail Use% Mounted on
/dev/nvme0n1p2  234G   88G  135G  40% /
/dev/nvme0n1p1  511M  6.1M  505M   2% /boot/efi
/dev/sda1       7.3T  6.8T  497G  94% /srv/media
/dev/sdb1       1.8T  1.1T  691G  61% /srv/photos
root@nas:/# uptime
 21:07:33 up 41 days,  3:12,  2 users,  load average: 0.41, 0.37, 0.30
''')

add(id="t14_term_dark_14px_2x", style="terminal", lang="sh", theme="tomorrow",
    font="JetBrains Mono", px=14, scale=2, tags=["terminal", "aligned-spaces", "hidpi", "kubectl"],
    marks=[(r"CrashLoopBackOff", "red"), (r"Running", "green"), (r"Pending", "yellow")], text=r'''
dev@ops:~$ kubectl get pods -n shop
NAME                        READY   STATUS             RESTARTS      AGE
cart-7d9f8c6b5-x2lqz        1/1     Running            0             3d4h
checkout-5c7b9d4f8-9kq1w    0/1     CrashLoopBackOff   17 (2m ago)   71m
redis-0                     1/1     Running            1 (9d ago)    12d
search-6f4d7c9b8-ll0jr      0/1     Pending            0             4m10s
''')

add(id="t15_go_dark_13px", style="code", lang="go", theme="darkplus",
    font="JetBrains Mono", px=13, tags=["syntax", "go", "errors"], text=r'''
package store

import (
    "context"
    "database/sql"
    "errors"
    "fmt"
    "time"
)

var ErrNotFound = errors.New("store: not found")

func (s *Store) Get(ctx context.Context, id int64) (*Item, error) {
    ctx, cancel := context.WithTimeout(ctx, 2*time.Second)
    defer cancel()
    row := s.db.QueryRowContext(ctx, `SELECT id, name, qty FROM items WHERE id = $1`, id)
    var it Item
    if err := row.Scan(&it.ID, &it.Name, &it.Qty); err != nil {
        if errors.Is(err, sql.ErrNoRows) {
            return nil, ErrNotFound
        }
        return nil, fmt.Errorf("get item %d: %w", id, err)
    }
    return &it, nil
}
''')

add(id="t16_rust_light_12px", style="code", lang="rust", theme="github",
    font="Fira Code", px=12, subpixel=True, tags=["syntax", "rust", "small", "subpixel"], text=r'''
use std::collections::HashMap;

#[derive(Debug, Default)]
pub struct WordCount {
    counts: HashMap<String, usize>,
}

impl WordCount {
    pub fn add_line(&mut self, line: &str) {
        for w in line.split(|c: char| !c.is_alphanumeric()).filter(|w| !w.is_empty()) {
            *self.counts.entry(w.to_lowercase()).or_insert(0) += 1;
        }
    }

    pub fn top(&self, n: usize) -> Vec<(&str, usize)> {
        let mut v: Vec<_> = self.counts.iter().map(|(k, &c)| (k.as_str(), c)).collect();
        v.sort_by(|a, b| b.1.cmp(&a.1).then(a.0.cmp(b.0)));
        v.truncate(n);
        v
    }
}
''')

add(id="t17_sql_light_13px", style="code", lang="sql", theme="lightplus",
    font="DejaVu Sans Mono", px=13, tags=["syntax", "sql", "uppercase"], text=r'''
-- Revenue per customer for 2024, top 20, refunds excluded
SELECT c.id,
       c.name,
       COUNT(o.id)                   AS orders,
       SUM(o.total_cents) / 100.0    AS revenue
FROM customers c
JOIN orders o ON o.customer_id = c.id
WHERE o.created_at >= '2024-01-01'
  AND o.created_at <  '2025-01-01'
  AND o.status NOT IN ('refunded', 'void')
GROUP BY c.id, c.name
HAVING SUM(o.total_cents) > 0
ORDER BY revenue DESC
LIMIT 20;
''')

add(id="t18_yaml_dark_12px", style="code", lang="yaml", theme="monokai",
    font="Hack", px=12, tags=["syntax", "yaml", "small", "ci"], text=r'''
name: ci
on:
  push:
    branches: [main]
  pull_request:

jobs:
  test:
    runs-on: ubuntu-24.04
    timeout-minutes: 20
    strategy:
      matrix:
        python: ["3.10", "3.11", "3.12"]
    steps:
      - uses: actions/checkout@v4
      - run: pip install -e ".[dev]"
      - run: pytest -q --maxfail=1 -k "not slow"
''')

add(id="t19_java_light_11px", style="code", lang="java", theme="solarized",
    font="Liberation Mono", px=11, tags=["syntax", "java", "small", "low-contrast", "annotations"],
    text=r'''
package com.example.inventory;

import java.util.List;
import java.util.Optional;

public final class StockService {
    private static final int LOW_STOCK = 10;
    private final ItemRepository repo;

    public StockService(ItemRepository repo) {
        this.repo = repo;
    }

    @Override
    public String toString() {
        return "StockService[repo=" + repo.getClass().getSimpleName() + "]";
    }

    public List<Item> lowStock() {
        return repo.findAll().stream()
                .filter(i -> i.quantity() < LOW_STOCK && !i.discontinued())
                .sorted(Comparator.comparingInt(Item::quantity))
                .toList();
    }
}
''')

add(id="t20_rust_dark_14px", style="code", lang="rust", theme="onedark",
    font="DejaVu Sans Mono", px=14, tags=["syntax", "rust", "italic-comments", "match"], text=r'''
/// Parse a size such as "512K", "1.5M" or "2G" into bytes.
fn parse_size(s: &str) -> Result<u64, String> {
    let s = s.trim();
    let (num, mult) = match s.chars().last() {
        Some('K') | Some('k') => (&s[..s.len() - 1], 1u64 << 10),
        Some('M') | Some('m') => (&s[..s.len() - 1], 1 << 20),
        Some('G') | Some('g') => (&s[..s.len() - 1], 1 << 30),
        _ => (s, 1),
    };
    let v: f64 = num.parse().map_err(|e| format!("bad size {s:?}: {e}"))?;
    Ok((v * mult as f64) as u64)
}
''')

add(id="t21_term_dark_11px", style="terminal", lang="sh", theme="black",
    font="Fira Code", px=11, tags=["terminal", "aligned-spaces", "small", "git"],
    marks=[(r"^\s+M ", "red"), (r"^\?\? ", "red"), (r"^[0-9a-f]{7}", "yellow")], text=r'''
lee@mbp:~/code/ledger$ git log --oneline -5
a41c0e9 Fix rounding of 0.005 amounts in CSV export
7f2b1d3 Add --since/--until filters to report command
0c9e8aa Bump pytest from 8.1.1 to 8.2.0
e11d5f0 Rename Il8n helper to I18n (typo)
3b70f4c Initial import
lee@mbp:~/code/ledger$ git status -s
 M ledger/export.py
 M tests/test_export.py
?? notes/todo-2024-05.md
''')

# ---------------------------------------------------------------- prose (6)
add(id="t22_prose_light_14px", style="prose", theme="light", font="Liberation Sans", px=14,
    mono="Liberation Mono", tags=["inline-code", "heading"], blocks=[
        ("h", "Configuring the cache"),
        ("p", ["By default the cache lives in «c|~/.cache/notebook» and is limited to 500 MB.",
               "Set «c|NOTEBOOK_CACHE_DIR» to move it, or pass «c|--no-cache» to disable it for one run."]),
        ("p", ["Old entries are removed on start-up when the limit is exceeded; the oldest files",
               "go first. Run «c|notebook cache --clear» to empty it by hand."]),
    ])

add(id="t23_prose_dark_14px_2x", style="prose", theme="dark", font="Noto Sans", px=14, scale=2,
    tags=["hidpi", "numbers"], blocks=[
        ("p", ["We will be doing maintenance on Saturday, 14 June, from 02:00 to 04:30 UTC.",
               "During this window the dashboard may be slow and uploads larger than 100 MB",
               "could fail. No data will be lost; please retry any failed upload afterwards."]),
    ])

add(id="t24_prose_paper_13px", style="prose", theme="paper", font="DejaVu Sans", px=13,
    mono="DejaVu Sans Mono", tags=["list", "heading", "inline-code"], blocks=[
        ("h", "Before you upgrade"),
        ("li", ["1. Back up your data folder (see «c|Settings > Storage»).",
                "2. Close every open window of the app, including the tray icon.",
                "3. Check that at least 2 GB of disk space is free.",
                "4. Read the release notes for version 4.0 — some plugins no longer load."]),
    ])

add(id="t25_prose_gnome_15px", style="prose", theme="gnome", font="Cantarell", px=15,
    tags=["bold", "link"], blocks=[
        ("h", "Sharing your screen"),
        ("p", ["Other people in the call can see your whole screen or a single window.",
               "Choose «b|Share Window» to hide notifications and other apps, and click",
               "«a|Stop sharing» in the top bar when you are done."]),
    ])

add(id="t26_prose_dark_12px", style="prose", theme="dark", font="Liberation Sans", px=12,
    mono="Liberation Mono", tags=["small", "inline-code", "error-message"], blocks=[
        ("p", ["Error 0x80070005: access denied while writing «c|C:\\Users\\Ilse\\AppData\\Local\\Temp».",
               "Make sure the folder is not read-only and that no other program (for example an",
               "antivirus scanner) is holding a lock on it, then try again."]),
    ])

add(id="t27_prose_adwaita_dark_13px", style="prose", theme="adwaita_dark", font="Noto Sans", px=13,
    tags=["italic", "bold", "link"], blocks=[
        ("h", "Privacy"),
        ("p", ["Crash reports are «i|never» sent without asking you first. When a report is ready,",
               "you can read it, remove anything you do not want to share, and then choose",
               "«b|Send» or «b|Discard». Learn more in the «a|privacy policy»."]),
    ])

# ---------------------------------------------------------------- UI (6)
add(id="t28_ui_light_13px_save", style="ui", theme="gnome", font="Cantarell", px=13,
    tags=["dialog", "buttons"], min_width_em=22, rows=[
        [("title", "Save changes to \"Budget 2025.ods\"?")],
        [("muted", "Your changes will be lost if you close without saving.")],
        [("sep",)],
        [("button", "Close Without Saving"), ("button", "Cancel"), ("primary", "Save As...")],
    ])

add(id="t29_ui_dark_12px_menu", style="ui", theme="adwaita_dark", font="DejaVu Sans", px=12,
    tags=["menu", "shortcuts", "small"], min_width_em=16, rows=[
        [("label", "New Window"), ("key", "Ctrl+Shift+N")],
        [("label", "Open File..."), ("key", "Ctrl+O")],
        [("label", "Print..."), ("key", "Ctrl+P")],
        [("sep",)],
        [("label", "Save"), ("key", "Ctrl+S")],
        [("label", "Save As..."), ("key", "Ctrl+Shift+S")],
        [("label", "Revert File"), ("key", "Ctrl+Shift+Z")],
        [("sep",)],
        [("label", "Close Tab"), ("key", "Ctrl+W")],
        [("label", "Quit"), ("key", "Ctrl+Q")],
    ])

add(id="t30_ui_light_14px_settings", style="ui", theme="light", font="Noto Sans", px=14,
    tags=["settings", "widgets"], min_width_em=24, rows=[
        [("title", "Editor")],
        [("label", "Font size"), ("input", "14")],
        [("label", "Tab width"), ("select", "4 spaces")],
        [("label", "Line endings"), ("select", "LF (Unix)")],
        [("check", "Show line numbers", True)],
        [("check", "Wrap long lines", False)],
        [("check", "Trim trailing whitespace on save", True)],
        [("sep",)],
        [("button", "Reset to Defaults"), ("primary", "Apply")],
    ])

add(id="t31_ui_dark_13px_2x_settings", style="ui", theme="dark", font="Noto Sans", px=13,
    scale=2, tags=["settings", "hidpi", "radio"], min_width_em=22, rows=[
        [("title", "Notifications")],
        [("muted", "Choose when this app may interrupt you.")],
        [("radio", "All messages", False)],
        [("radio", "Direct messages and mentions", True)],
        [("radio", "Nothing", False)],
        [("check", "Play a sound", False)],
        [("label", "Quiet hours"), ("input", "22:00"), ("label", "to"), ("input", "07:30")],
    ])

add(id="t32_ui_light_12px_menu", style="ui", theme="paper", font="Liberation Sans", px=12,
    tags=["menu", "shortcuts", "small"], min_width_em=17, rows=[
        [("label", "Bold"), ("key", "Ctrl+B")],
        [("label", "Italic"), ("key", "Ctrl+I")],
        [("label", "Underline"), ("key", "Ctrl+U")],
        [("label", "Strikethrough"), ("key", "Alt+Shift+5")],
        [("sep",)],
        [("label", "Increase indent"), ("key", "Ctrl+]")],
        [("label", "Decrease indent"), ("key", "Ctrl+[")],
        [("sep",)],
        [("label", "Clear formatting"), ("key", "Ctrl+\\")],
    ])

add(id="t33_ui_light_13px_find", style="ui", theme="light", font="DejaVu Sans", px=13,
    tags=["dialog", "widgets", "inputs"], min_width_em=24, rows=[
        [("title", "Find and Replace")],
        [("label", "Find"), ("input", "colour")],
        [("label", "Replace with"), ("input", "color")],
        [("check", "Match case", False), ("check", "Whole words only", True)],
        [("check", "Regular expression", False)],
        [("muted", "12 matches in 3 files")],
        [("sep",)],
        [("button", "Replace"), ("button", "Replace All"), ("primary", "Find Next")],
    ])

# ---------------------------------------------------------------- tables (12)
add(id="t34_table_grid_13px", style="table", table="grid", font="Liberation Sans", px=13,
    tags=["title", "empty-cell", "numbers-right"], title="Support tickets by priority",
    header=["Priority", "Open", "Closed", "Median hours"], align="lrrr",
    rows=[["Urgent", "4", "61", "1.5"],
          ["High", "17", "203", "6.0"],
          ["Normal", "58", "", "22.4"],
          ["Low", "112", "390", "71.0"]])

add(id="t35_table_zebra_14px", style="table", table="zebra", font="Noto Sans", px=14,
    tags=["zebra", "two-words", "five-columns"],
    header=["Package", "Installed", "Latest", "Type", "Notes"], align="lllll",
    rows=[["requests", "2.31.0", "2.32.3", "minor", "safe to update"],
          ["numpy", "1.26.4", "2.0.1", "major", "check C extensions"],
          ["pillow", "10.3.0", "10.4.0", "minor", "security fix"],
          ["urllib3", "1.26.18", "2.2.2", "major", "pinned by boto"],
          ["black", "24.4.2", "24.4.2", "none", "up to date"]])

add(id="t36_table_sheet_15px", style="table", table="sheet", font="Carlito", px=15,
    tags=["spreadsheet", "numbers-right", "negative", "six-columns"],
    header=["Item", "Q1", "Q2", "Q3", "Q4", "Total"], align="lrrrrr",
    rows=[["Hosting", "1,240", "1,240", "1,310", "1,310", "5,100"],
          ["Licences", "3,600", "0", "0", "450", "4,050"],
          ["Travel", "980", "2,115", "410", "1,770", "5,275"],
          ["Refunds", "-120", "-85", "-310", "0", "-515"]])

add(id="t37_table_dark_zebra_13px_2x", style="table", table="dark_zebra", font="DejaVu Sans", px=13,
    scale=2, tags=["dark", "zebra", "hidpi", "title"], title="Build times",
    header=["Target", "Cold", "Cached", "Change"], align="lrrr",
    rows=[["linux-x64", "7m 42s", "1m 05s", "-86%"],
          ["linux-arm64", "11m 10s", "1m 51s", "-83%"],
          ["macos-universal", "14m 03s", "3m 37s", "-74%"],
          ["windows-x64", "12m 58s", "2m 44s", "-79%"]])

add(id="t38_table_headed_13px", style="table", table="headed", font="Noto Sans", px=13,
    tags=["dark-header", "two-words"],
    header=["Employee", "Team", "Start date", "Location"], align="llll",
    rows=[["Olga Ivanova", "Platform", "2021-03-15", "Berlin"],
          ["Liam O'Brien", "Mobile", "2022-11-01", "Dublin"],
          ["Isabel Lopes", "Data", "2019-07-22", "Lisbon (remote)"],
          ["Noah Kim", "Design", "2024-01-08", "Seoul"]])

add(id="t39_table_plain_14px", style="table", table="plain", font="Cantarell", px=14,
    tags=["plain", "three-columns", "multi-word"],
    header=["Shortcut", "Action", "Where"], align="lll",
    rows=[["Ctrl+K", "Open command palette", "Everywhere"],
          ["Ctrl+Shift+F", "Search in all files", "Editor"],
          ["Alt+Up", "Move line up", "Editor"],
          ["F2", "Rename symbol", "Editor, Outline"]])

add(id="t40_table_dark_grid_12px", style="table", table="dark_grid", font="DejaVu Sans", px=12,
    tags=["dark", "grid", "empty-cell", "small", "five-columns"],
    header=["Host", "CPU %", "Mem", "Disk", "Alerts"], align="lrrrl",
    rows=[["web-01", "37", "5.1 GB", "41%", ""],
          ["web-02", "92", "7.8 GB", "44%", "CPU high"],
          ["db-01", "18", "28.4 GB", "77%", "disk > 75%"],
          ["cache-01", "4", "", "12%", ""]])

add(id="t41_table_grid_12px", style="table", table="grid", font="DejaVu Sans", px=12,
    tags=["title", "six-columns", "small", "numbers-right"], title="Benchmark results (lower is better)",
    header=["Test", "Runs", "Min ms", "Mean ms", "Max ms", "Result"], align="lrrrrl",
    rows=[["parse_small", "1000", "0.41", "0.47", "1.90", "OK"],
          ["parse_large", "100", "38.2", "40.9", "55.1", "OK"],
          ["render_table", "200", "11.0", "13.6", "29.8", "slower"],
          ["export_pdf", "20", "410", "436", "502", "OK"]])

add(id="t42_table_zebra_13px", style="table", table="zebra", font="Liberation Sans", px=13,
    tags=["zebra", "title", "three-columns", "multi-word"], title="Release checklist",
    header=["Step", "Owner", "Status"], align="lll",
    rows=[["Freeze main branch", "Ines", "Done"],
          ["Update changelog", "Tom", "In progress"],
          ["Tag v3.2.0 and build", "Ines", "Waiting"],
          ["Publish to app stores", "Lukas", "Not started"],
          ["Announce on the blog", "Ola", "Not started"]])

add(id="t43_table_sheet_13px", style="table", table="sheet", font="Liberation Sans", px=13,
    tags=["spreadsheet", "empty-cell", "dates"],
    header=["Date", "Description", "Category", "Amount"], align="lllr",
    rows=[["2025-02-03", "Train to Lyon", "Travel", "89.50"],
          ["2025-02-03", "Hotel Bellecour (2 nights)", "Travel", "214.00"],
          ["2025-02-04", "Client lunch", "", "46.20"],
          ["2025-02-05", "USB-C cable", "Equipment", "12.99"]])

add(id="t44_table_dark_zebra_12px", style="table", table="dark_zebra", font="Noto Sans", px=12,
    tags=["dark", "zebra", "small", "title"], title="Open pull requests",
    header=["#", "Title", "Author", "Checks"], align="rlll",
    rows=[["482", "Add retry to upload client", "mhansen", "passing"],
          ["479", "Fix off-by-one in pager", "ilya-k", "failing"],
          ["471", "Docs: explain O_DIRECT flag", "lwong", "passing"],
          ["466", "Drop Python 3.8 support", "mhansen", "pending"]])

add(id="t45_table_headed_14px_2x", style="table", table="headed", font="Carlito", px=14,
    scale=2, tags=["dark-header", "hidpi", "title", "numbers-right"], title="Plans and prices",
    header=["Plan", "Users", "Storage", "Monthly", "Yearly"], align="lrrrr",
    rows=[["Free", "1", "2 GB", "0.00", "0.00"],
          ["Team", "10", "100 GB", "29.00", "290.00"],
          ["Business", "50", "1 TB", "99.00", "990.00"],
          ["Enterprise", "Unlimited", "10 TB", "", ""]])

for _it in ITEMS:
    if isinstance(_it.get("align"), str):
        _it["align"] = list(_it["align"])
