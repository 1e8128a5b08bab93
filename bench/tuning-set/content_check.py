"""Content of the CHECK evaluation set (held out: used only to check recognition changes).

Same kinds of rendering as content_dev.py and content_tune.py, with new texts and
tables, so that a change tuned on the dev and tune sets can be checked on strings
it was not fitted to.  Rendered by gen_eval.py with bench/tuning-set/gen_eval.patch
applied (python3 gen_eval.py --set check --out DIR); every text here is exactly
the ground truth.
"""

ITEMS = []


def add(**kw):
    ITEMS.append(kw)


# ---------------------------------------------------------------- code (16)
add(id="c01_py_light_13px", style="code", lang="python", theme="lightplus",
    font="JetBrains Mono", px=13, tags=["syntax", "decorator", "email", "snake_case"], text=r'''
import smtplib
from email.message import EmailMessage

SMTP_HOST = "mail01.corp.example"
SENDER = "build-bot@ci.example.org"
MAX_TAIL = 40


@retry_on(smtplib.SMTPServerDisconnected, tries=3)
def send_failure_mail(job_id: str, owner_email: str, log_tail: list[str]) -> None:
    msg = EmailMessage()
    msg["Subject"] = f"[CI] job {job_id} failed ({len(log_tail)} lines)"
    msg["From"], msg["To"] = SENDER, owner_email
    msg.set_content("\n".join(log_tail[-MAX_TAIL:]) or "(no output)")
    with smtplib.SMTP(SMTP_HOST, 587, timeout=12.5) as conn:
        conn.starttls()
''')

add(id="c02_js_dark_13px", style="code", lang="js", theme="monokai",
    font="Fira Code", px=13, tags=["syntax", "backticks", "and-and", "tilde"], text=r'''
// Group log entries by user and keep only the last 24 h.
const DAY_MS = 24 * 60 * 60 * 1000;

export function recentByUser(entries, now = Date.now()) {
  const out = new Map();
  for (const { user_id, ts, level, msg } of entries) {
    if (now - ts > DAY_MS || level === 'debug') continue;
    const list = out.get(user_id) ?? [];
    list.push(`${new Date(ts).toISOString()} [${level}] ${msg}`);
    out.set(user_id, list);
  }
  return out;
}

const noisy = [...recentByUser(logs)].filter(([, l]) => l.length > 50 && !l.includes('~ok'));
console.log(`noisy users: ${noisy.map(([u]) => u).join(', ') || 'none'}`);
''')

add(id="c03_ts_light_12px", style="code", lang="ts", theme="github",
    font="DejaVu Sans Mono", px=12, subpixel=True,
    tags=["syntax", "small", "subpixel", "0-O", "1-l-I", "caret"], text=r'''
type Shape =
  | { kind: 'circle'; r: number }
  | { kind: 'poly'; pts: ReadonlyArray<[number, number]> };

export function area(s: Shape): number {
  if (s.kind === 'circle') return Math.PI * s.r ** 2;
  let a = 0;
  for (let i = 0, j = s.pts.length - 1; i < s.pts.length; j = i++) {
    a += (s.pts[j][0] + s.pts[i][0]) * (s.pts[j][1] - s.pts[i][1]);
  }
  return Math.abs(a) / 2;
}

export const unitSquare: Shape = { kind: 'poly', pts: [[0, 0], [1, 0], [1, 1], [0, 1]] };
const hash = (n: number) => ((n ^ 0x9E3779B9) >>> 0).toString(16);
console.assert(area(unitSquare) === 1.0 && area({ kind: 'circle', r: 0.5 }) > 0.78);
''')

add(id="c04_c_light_13px", style="code", lang="c", theme="solarized",
    font="Liberation Mono", px=13, tags=["syntax", "low-contrast", "pointers", "hex", "brace-semicolon"],
    text=r'''
#include <stdint.h>
#define RING_SIZE 0x100u  /* must be a power of two */

struct ring {
    uint8_t buf[RING_SIZE];
    volatile uint16_t head, tail;
};

int ring_push(struct ring *r, const uint8_t *src, size_t len) {
    size_t n_free = RING_SIZE - (uint16_t)(r->head - r->tail);
    if (len > n_free || src == NULL) return -1;
    for (size_t i = 0; i < len; i++)
        r->buf[(r->head + i) & (RING_SIZE - 1)] = src[i] ^ 0x5Au;
    r->head += (uint16_t)len;
    return (int)len;
}
''')

add(id="c05_cpp_dark_12px_2x", style="code", lang="cpp", theme="darkplus",
    font="JetBrains Mono", px=12, scale=2, tags=["syntax", "hidpi", "templates", "brace-semicolon"],
    text=r'''
class SessionCache {
public:
    explicit SessionCache(std::size_t cap) : cap_{cap} {}
    const Session* find(const std::string& token) const {
        std::lock_guard<std::mutex> lk(mu_);
        auto it = map_.find(token);
        return it == map_.end() ? nullptr : it->second.get();
    }

    bool full() const noexcept { return cap_ > 0 && map_.size() >= cap_; }

private:
    mutable std::mutex mu_;
    std::size_t cap_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Session>> map_;
};
''')

add(id="c06_go_light_14px", style="code", lang="go", theme="lightplus",
    font="Hack", px=14, tags=["syntax", "go", "pointers", "errors"], text=r'''
func (h *Handler) ServeHTTP(w http.ResponseWriter, r *http.Request) {
    id, err := strconv.ParseInt(r.PathValue("id"), 10, 64)
    if err != nil || id <= 0 {
        http.Error(w, "bad id", http.StatusBadRequest)
        return
    }
    inv, err := h.store.Invoice(r.Context(), id)
    switch {
    case errors.Is(err, ErrNoInvoice):
        http.NotFound(w, r)
    case err != nil:
        http.Error(w, "internal error", 500)
    default:
        _ = json.NewEncoder(w).Encode(inv)
    }
}
''')

add(id="c07_rust_dark_12px", style="code", lang="rust", theme="onedark",
    font="Fira Code", px=12, tags=["syntax", "rust", "small", "italic-comments", "0-O", "1-l-I"],
    text=r'''
use std::fs::File;
use std::io::{self, BufRead, BufReader};

const LOG_0: &'static str = "/var/log/nginx/access.log.1";

/// Sum the byte counts in an nginx access log (field 10).
pub fn total_bytes(path: &str) -> io::Result<u64> {
    let reader = BufReader::new(File::open(path)?);
    let mut sum = 0u64;
    for line in reader.lines() {
        if let Some(n) = line?.split_whitespace().nth(9).and_then(|f| f.parse::<u64>().ok()) {
            sum += n;
        }
    }
    Ok(sum)
}
''')

add(id="c08_java_light_13px_2x", style="code", lang="java", theme="lightplus",
    font="DejaVu Sans Mono", px=13, scale=2, tags=["syntax", "java", "hidpi", "annotations", "email"],
    text=r'''
@Service
public class InvoiceMailer {
    private static final Logger LOG = LoggerFactory.getLogger(InvoiceMailer.class);
    private static final String REPLY_TO = "billing-support@northwind.example";

    @Autowired private JavaMailSender sender;
    @Autowired private InvoiceRepository repo;

    @Scheduled(cron = "0 30 6 * * MON-FRI")
    public void sendPending() {
        List<Invoice> due = repo.findByStatusAndDueBefore(Status.OPEN, LocalDate.now());
        due.forEach(inv -> sender.send(toMessage(inv, REPLY_TO)));
        LOG.info("sent {} invoice(s), oldest {}", due.size(), due.isEmpty() ? "-" : due.get(0).id());
    }
}
''')

add(id="c09_sql_dark_13px", style="code", lang="sql", theme="monokai",
    font="Hack", px=13, tags=["syntax", "sql", "uppercase", "cte"], text=r'''
-- Weekly retention: users active in week 0 who came back in week N
WITH first_seen AS (
    SELECT user_id, date_trunc('week', MIN(created_at)) AS cohort_wk
    FROM events
    GROUP BY user_id
),
activity AS (
    SELECT e.user_id, f.cohort_wk,
           (e.created_at::date - f.cohort_wk::date) / 7 AS wk_n
    FROM events e JOIN first_seen f USING (user_id)
)
SELECT cohort_wk, wk_n, COUNT(DISTINCT user_id) AS users
FROM activity
WHERE cohort_wk >= DATE '2024-10-01' AND wk_n BETWEEN 0 AND 8
GROUP BY cohort_wk, wk_n
ORDER BY 1, 2;
''')

add(id="c10_yaml_light_12px", style="code", lang="yaml", theme="solarized",
    font="Liberation Mono", px=12, tags=["syntax", "yaml", "small", "low-contrast", "user-at-host"],
    text=r'''
services:
  api:
    image: registry.example.com/shop/api:1.14.2
    env_file: .env.prod
    environment:
      DATABASE_URL: "postgres://shop:${PG_PASSWORD}@db:5432/shop_0"
      LOG_LEVEL: info
      WORKERS: 4
    ports:
      - "127.0.0.1:8080:8080"
    depends_on:
      db:
        condition: service_healthy
  db:
    image: postgres:16.4-alpine
    volumes: [pgdata:/var/lib/postgresql/data]
''')

add(id="c11_json_dark_14px", style="code", lang="json", theme="onedark",
    font="JetBrains Mono", px=14, tags=["syntax", "nested", "tilde", "underscores"], text=r'''
{
  "version": "0.2.0",
  "configurations": [
    {
      "type": "node",
      "request": "launch",
      "name": "Debug worker (port 9229)",
      "program": "${workspaceFolder}/src/worker/main_loop.js",
      "args": ["--queue", "jobs_01", "--max-retries", "3"],
      "env": { "NODE_ENV": "development", "LOG_FILTER": "~noisy" },
      "skipFiles": ["<node_internals>/**"],
      "sourceMaps": true,
      "runtimeVersion": "20.11.1"
    }
  ]
}
''')

add(id="c12_sh_light_12px", style="code", lang="sh", theme="github",
    font="Fira Code", px=12, tags=["syntax", "small", "variables", "and-and", "email"], text=r'''
#!/usr/bin/env bash
# rotate_logs.sh - compress logs older than a day, drop those older than 30
set -eu
LOG_DIR=${LOG_DIR:-/var/log/myapp}
KEEP_DAYS=30

find "$LOG_DIR" -name '*.log' -mtime +0 ! -name '*-current.log' -print0 |
    xargs -0 -r gzip -9
find "$LOG_DIR" -name '*.log.gz' -mtime +"$KEEP_DAYS" -delete

if [[ -n "${NOTIFY:-}" ]] && command -v mail >/dev/null; then
    du -sh "$LOG_DIR" | mail -s "logs rotated on $(hostname)" ops@example.net
fi
chmod 0750 "$LOG_DIR" && echo "done: $(ls "$LOG_DIR" | wc -l) files"
''')

add(id="c13_term_dark_12px", style="terminal", lang="sh", theme="ubuntu",
    font="DejaVu Sans Mono", px=12, tags=["terminal", "aligned-spaces", "small", "ps", "numbers"],
    marks=[(r"^Mem:", "blue"), (r"^Swap:", "blue")], text=r'''
sam@devbox:~$ ps -eo pid,user,%cpu,%mem,rss,comm --sort=-%cpu | head -8
    PID USER     %CPU %MEM    RSS COMMAND
   4127 sam      38.2  6.1 998312 chromium
   1893 postgres 12.7  2.4 391040 postgres
   5510 sam       9.4  1.0 163228 node
    977 root      3.1  0.3  51716 Xorg
   6021 sam       1.8  0.7 118604 code
   2240 mysql     0.9  3.9 642112 mysqld
     12 root      0.0  0.0      0 ksoftirqd/0
sam@devbox:~$ free -m
               total        used        free      shared  buff/cache   available
Mem:           15896        7412        1204         611        7279        8101
Swap:           2047           0        2047
''')

add(id="c14_term_light_13px", style="terminal", lang="sh", theme="xterm",
    font="Liberation Mono", px=13, tags=["terminal", "aligned-spaces", "git", "light", "tilde"],
    marks=[(r"^\* \S+", "green"), (r"\++", "green"), (r"-+$", "red")], text=r'''
jo@thinkpad:~/proj/tally$ git branch -vv
  feature/csv-import 9e1f0a2 [origin/feature/csv-import: ahead 2] Parse quoted fields
* main               41b7c3d [origin/main] Merge pull request #118 from jo/fix-l10n
  wip-ui             0d5e6f1 Try a denser layout for the O/I toggle
jo@thinkpad:~/proj/tally$ git diff --stat HEAD~3
 src/importer/csv_reader.py | 84 +++++++++++++++++++++++++++++++++-------
 src/importer/__init__.py   |  2 +-
 tests/test_csv_reader.py   | 61 +++++++++++++++++++++++++++++
 docs/import.md             | 17 +++++---
 4 files changed, 143 insertions(+), 21 deletions(-)
jo@thinkpad:~/proj/tally$ git stash list
stash@{0}: WIP on main: 41b7c3d Merge pull request #118 from jo/fix-l10n
stash@{1}: On wip-ui: spacing experiments
''')

add(id="c15_term_dark_13px_2x", style="terminal", lang="sh", theme="tomorrow",
    font="JetBrains Mono", px=13, scale=2, tags=["terminal", "aligned-spaces", "hidpi", "docker"],
    marks=[(r"Restarting \(1\)", "red"), (r"\(healthy\)", "green")], text=r'''
ops@edge-2:/srv/stack$ docker compose ps
NAME             IMAGE                  STATUS                  PORTS
stack-api-1      shop/api:1.14.2        Up 2 hours (healthy)    127.0.0.1:8080->8080/tcp
stack-db-1       postgres:16.4-alpine   Up 2 hours (healthy)    5432/tcp
stack-proxy-1    caddy:2.8              Up 14 minutes           0.0.0.0:443->443/tcp
stack-worker-1   shop/worker:1.14.2     Restarting (1) 9 s ago
ops@edge-2:/srv/stack$ docker images --format "table {{.Repository}}\t{{.Tag}}\t{{.Size}}"
REPOSITORY    TAG           SIZE
shop/api      1.14.2        187MB
shop/worker   1.14.2        203MB
postgres      16.4-alpine   243MB
caddy         2.8           47.6MB
''')

add(id="c16_term_dark_11px", style="terminal", lang="sh", theme="black",
    font="Hack", px=11, tags=["terminal", "small", "pytest", "underscores", "caret"],
    marks=[(r"^E .*", "red"), (r"\d+ failed", "red"), (r"FAILURES", "red")], text=r'''
mira@ci-runner:~/ledger$ pytest -q --durations=3 tests/
........s.....F....x...........                                          [100%]
================================= FAILURES =================================
_____________________ test_round_half_even[0.125-0.12] _____________________
    def test_round_half_even(value, expected):
>       assert round_money(value) == Decimal(expected)
E       AssertionError: assert Decimal('0.13') == Decimal('0.12')
tests/test_money.py:41: AssertionError
=========================== slowest 3 durations ============================
1.27s call     tests/test_export.py::test_export_large_ledger
0.41s setup    tests/test_db.py::test_migrations_apply
0.09s call     tests/test_money.py::test_parse_l10n_amounts
1 failed, 28 passed, 1 skipped, 1 xfailed in 2.31s
''')

# ---------------------------------------------------------------- prose (4)
add(id="c17_prose_light_14px", style="prose", theme="light", font="Noto Sans", px=14,
    mono="DejaVu Sans Mono", tags=["inline-code", "heading", "bold"], blocks=[
        ("h", "Rotating API keys"),
        ("p", ["Keys created before March 2024 use the old «c|sk_live_0» prefix and stop working on",
               "1 October. Create a new key under «b|Developer > Keys», update your «c|.env» file and",
               "delete the old key once traffic has moved over; both keys work in the meantime."]),
    ])

add(id="c18_prose_paper_13px", style="prose", theme="paper", font="Noto Serif", px=13,
    mono="Liberation Mono", tags=["serif", "inline-code", "list"], blocks=[
        ("p", ["The importer reads UTF-8 and Latin-1 files. Column names are matched without",
               "regard to case, so «c|Amount», «c|AMOUNT» and «c|amount» are the same column."]),
        ("li", ["- Rows with an empty date are skipped and listed in «c|import_errors.log».",
                "- Amounts may use a comma or a point as the decimal mark (12,50 or 12.50).",
                "- Files larger than 25 MB are split into batches of 10,000 rows."]),
    ])

add(id="c19_prose_adwaita_dark_13px", style="prose", theme="adwaita_dark", font="Cantarell", px=13,
    tags=["heading", "numbers", "link"], blocks=[
        ("h", "Offline mode"),
        ("p", ["When the connection drops, edits are kept on this device and sent as soon as you",
               "are back online. Up to 1,000 changes or 50 MB can wait in the queue; after that the",
               "app asks you to reconnect before you can save again. «a|What is kept offline?»"]),
    ])

add(id="c20_prose_dark_14px_2x", style="prose", theme="dark", font="DejaVu Sans", px=14, scale=2,
    mono="DejaVu Sans Mono", tags=["hidpi", "inline-code", "tilde"], blocks=[
        ("p", ["To undo the last sync, run «c|tally sync --revert» within 24 hours. After that,",
               "restore from a backup instead: «c|tally restore ~/Backups/tally-2025-01-31.tar»",
               "replaces the current data, so export anything you added since then first."]),
    ])

# ---------------------------------------------------------------- UI (4)

add(id="c33_prose_bullets_light_13px", style="prose", theme="light", font="Liberation Sans", px=13,
    tags=["bullets", "list"], blocks=[
        ("h", "What the yearly plan includes"),
        ("li", ["\u2022 Unlimited projects and up to 25 members per workspace.",
                "\u2022 Daily backups kept for 90 days, restored on request.",
                "\u2022 Priority support by e-mail, answered within one working day."]),
        ("p", ["Prices exclude VAT \u2022 Billed once a year \u2022 Cancel any time"]),
    ])

add(id="c34_prose_bullets_dark_15px_2x", style="prose", theme="dark", font="Noto Serif", px=15, scale=2,
    tags=["bullets", "list", "hidpi", "serif"], blocks=[
        ("p", ["Before the firmware update:"]),
        ("li", ["\u2022 charge the reader to at least 50 %,",
                "\u2022 copy your notes to a computer, and",
                "\u2022 keep the cable plugged in until it restarts."]),
    ])
add(id="c21_ui_light_13px_delete", style="ui", theme="gnome", font="Cantarell", px=13,
    tags=["dialog", "buttons", "checkbox"], min_width_em=22, rows=[
        [("title", "Delete 3 items permanently?")],
        [("muted", "These files are in the Trash and cannot be recovered.")],
        [("check", "Do not ask again", False)],
        [("sep",)],
        [("button", "Cancel"), ("primary", "Delete")],
    ])

add(id="c22_ui_dark_12px_menu", style="ui", theme="adwaita_dark", font="Noto Sans", px=12,
    tags=["menu", "shortcuts", "small"], min_width_em=17, rows=[
        [("label", "Open With Other Application"), ("key", "Ctrl+Shift+O")],
        [("label", "Open in Terminal"), ("key", "F4")],
        [("sep",)],
        [("label", "Rename..."), ("key", "F2")],
        [("label", "Copy Location"), ("key", "Ctrl+Alt+C")],
        [("label", "Compress..."), ("key", "Alt+Z")],
        [("label", "Move to Trash"), ("key", "Delete")],
        [("sep",)],
        [("label", "Properties"), ("key", "Alt+Return")],
    ])

add(id="c23_ui_light_13px_2x_account", style="ui", theme="light", font="Liberation Sans", px=13,
    scale=2, tags=["settings", "hidpi", "inputs", "email"], min_width_em=24, rows=[
        [("title", "Account")],
        [("label", "Name"), ("input", "Maren Olsen")],
        [("label", "Email"), ("input", "m.olsen@fjordline.example")],
        [("label", "Language"), ("select", "English (UK)")],
        [("label", "Time zone"), ("select", "Europe/Oslo (UTC+01:00)")],
        [("check", "Send me a weekly summary", True)],
        [("check", "Two-factor authentication", False)],
        [("sep",)],
        [("button", "Cancel"), ("primary", "Save changes")],
    ])

add(id="c24_ui_paper_13px_proxy", style="ui", theme="paper", font="DejaVu Sans", px=13,
    tags=["dialog", "radio", "inputs", "numbers"], min_width_em=24, rows=[
        [("title", "Network Proxy")],
        [("radio", "No proxy", False)],
        [("radio", "Use system settings", False)],
        [("radio", "Manual configuration", True)],
        [("label", "HTTP proxy"), ("input", "10.0.0.12"), ("label", "Port"), ("input", "3128")],
        [("label", "Ignore hosts"), ("input", "localhost, 127.0.0.1, *.lan")],
        [("check", "Use this proxy for HTTPS too", True)],
        [("sep",)],
        [("button", "Help"), ("button", "Cancel"), ("primary", "OK")],
    ])

# ---------------------------------------------------------------- tables (8)
add(id="c25_table_grid_13px", style="table", table="grid", font="Liberation Sans", px=13,
    tags=["title", "empty-cell", "numbers-right", "thousands", "zero"], title="Warehouse stock, end of May",
    header=["Item", "SKU", "On hand", "Reserved", "Unit cost"], align="llrrr",
    rows=[["Cable ties, 200 mm", "CT-200-BK", "12,400", "1,150", "0.04"],
          ["Shelf bracket", "SB-101", "860", "0", "2.35"],
          ["Wall anchor 8 mm", "WA-08", "3,275", "", "0.11"],
          ["Pallet wrap", "PW-500", "48", "12", "18.90"]])

add(id="c26_table_zebra_13px", style="table", table="zebra", font="Noto Sans", px=13,
    tags=["zebra", "five-columns", "empty-cell", "times"],
    header=["Flight", "Destination", "Gate", "Scheduled", "Status"], align="lllll",
    rows=[["LH 2471", "Munich", "B12", "14:05", "Boarding"],
          ["SK 1466", "Copenhagen", "A3", "14:20", "On time"],
          ["FR 8127", "Alicante", "C41", "14:35", "Delayed 40 min"],
          ["KL 1284", "Amsterdam", "", "14:50", "Gate opens 14:10"],
          ["BA 0791", "London Heathrow", "A7", "15:10", "Cancelled"]])

add(id="c27_table_sheet_14px", style="table", table="sheet", font="Carlito", px=14,
    tags=["spreadsheet", "numbers-right", "thousands", "decimals", "zero"],
    header=["Region", "Units", "Revenue", "Returns", "Net"], align="lrrrr",
    rows=[["North", "1,204", "48,160.00", "0", "48,160.00"],
          ["South", "987", "39,480.50", "1,212.00", "38,268.50"],
          ["East", "2,310", "92,400.00", "3,080.25", "89,319.75"],
          ["West", "58", "2,320.00", "0", "2,320.00"],
          ["Total", "4,559", "182,360.50", "4,292.25", "178,068.25"]])

add(id="c28_table_plain_13px", style="table", table="plain", font="DejaVu Sans", px=13,
    tags=["plain", "title", "underscores", "empty-cell", "zero"], title="Environment variables",
    header=["Variable", "Default", "Description"], align="lll",
    rows=[["TALLY_LOG_LEVEL", "warn", "One of debug, info, warn, error"],
          ["TALLY_CACHE_DIR", "~/.cache/tally", "Where downloaded rates are kept"],
          ["TALLY_THREADS", "0", "0 means one per CPU core"],
          ["TALLY_PROXY", "", "Optional HTTP(S) proxy URL"]])

add(id="c29_table_dark_zebra_12px", style="table", table="dark_zebra", font="Noto Sans", px=12,
    tags=["dark", "zebra", "small", "dates", "five-columns"],
    header=["Job", "Schedule", "Last run", "Duration", "Result"], align="lllrl",
    rows=[["nightly-backup", "02:30 daily", "2025-03-14 02:30", "4m 12s", "OK"],
          ["db-vacuum", "Sun 04:00", "2025-03-09 04:00", "17m 48s", "OK"],
          ["invoice-mailer", "06:30 Mon-Fri", "2025-03-14 06:30", "0.8s", "3 retries"],
          ["cert-renewal", "every 12 h", "2025-03-14 12:00", "2.1s", "Failed"]])

add(id="c30_table_dark_grid_13px_2x", style="table", table="dark_grid", font="DejaVu Sans", px=13,
    scale=2, tags=["dark", "grid", "hidpi", "title", "empty-cell", "zero", "thousands"],
    title="Latency by region (ms)",
    header=["Region", "p50", "p95", "p99", "Requests"], align="lrrrr",
    rows=[["eu-west-1", "41.2", "88.9", "140.3", "1,284,551"],
          ["us-east-1", "37.8", "95.4", "212.0", "2,017,336"],
          ["ap-south-1", "118.5", "240.1", "396.7", "402,918"],
          ["af-south-1", "", "", "", "0"]])

add(id="c31_table_headed_14px", style="table", table="headed", font="Liberation Sans", px=14,
    tags=["dark-header", "title", "numbers-right", "decimals", "negative", "empty-cell", "zero"],
    title="Invoice INV-2025-0417",
    header=["Description", "Qty", "Unit price", "VAT %", "Amount"], align="lrrrr",
    rows=[["Consulting, senior (hours)", "12.5", "95.00", "20", "1,187.50"],
          ["Travel expenses", "1", "312.40", "0", "312.40"],
          ["Software licence, annual", "3", "1,200.00", "20", "3,600.00"],
          ["Discount", "", "", "", "-250.00"]])

add(id="c32_table_sheet_12px", style="table", table="sheet", font="Liberation Sans", px=12,
    tags=["spreadsheet", "small", "seven-columns", "decimals", "empty-cell", "zero"],
    header=["Project", "Mon", "Tue", "Wed", "Thu", "Fri", "Total"], align="lrrrrrr",
    rows=[["ACME-101 API", "3.5", "6.0", "", "2.0", "4.5", "16.0"],
          ["Internal tooling", "1.0", "0", "4.0", "3.5", "", "8.5"],
          ["Support rota", "2.5", "1.5", "3.0", "2.0", "3.0", "12.0"],
          ["Total", "7.0", "7.5", "7.0", "7.5", "7.5", "36.5"]])

for _it in ITEMS:
    if isinstance(_it.get("align"), str):
        _it["align"] = list(_it["align"])
