"""Items of the check-native set: screen texts drawn by real Linux renderers (xterm, Qt 6, GTK 3,
LibreOffice), with texts different from the dev-native set, for checking a recognition change on
engines other than a browser.  Rendered by native_render.py from the development set's tools:

    python3 native_render.py --content /path/to/bench/tuning-set/content_native_check.py \\
        --set check-native --out /work/sets/check-native

native_render.py runs this file with add(), src() and its palette constants (QT_LIGHT, QT_DARK,
QT_MONOKAI, HL_INTELLIJ_LIGHT, HL_DARCULA, HL_MONOKAI) already defined; its docstring lists the
item fields.  Ids: cNN_<kind or lang>_<renderer>_<theme>_<px>[_2x].

14 code (6 xterm with Xft fonts, 3 xterm with bitmap fonts, 5 Qt editors), 4 prose (LibreOffice
Writer and Qt), 4 UI (GTK dialogs and a menu-like list) and 10 tables (Qt, LibreOffice Calc and
Writer, GTK list views).
"""
# flake8: noqa: F821  (add, src and the palettes come from native_render.py)

# Extra palettes (Qt window colours and syntax colours).
QT_ONE_LIGHT = dict(window="#fafafa", base="#fafafa", text="#383a42")
HL_ONE_LIGHT = dict(kw="#a626a4", str="#50a14f", com="#a0a1a7", num="#986801", com_italic=True)
QT_GITHUB_LIGHT = dict(window="#ffffff", base="#ffffff", text="#24292f")
HL_GITHUB_LIGHT = dict(kw="#cf222e", str="#0a3069", com="#6e7781", num="#0550ae", com_italic=False)

# ==========================================================================
# code: xterm with Xft fonts
# ==========================================================================
add(id="c01_rb_xterm_light_12px", kind="code", renderer="xterm-xft", lang="ruby",
    font="Hack", px=12, palette="xterm-one-light", bg="#fafafa", fg="#383a42",
    tags=["blocks", "symbols", "method-chains"], text=src(r'''
# frozen_string_literal: true

require "csv"
require "date"

# Reads a bank export and sums the amounts per payee and per month.
class StatementSummary
  Entry = Struct.new(:date, :payee, :amount_cents, keyword_init: true)

  def initialize(path, currency: "EUR")
    @path = path
    @currency = currency
  end

  def entries
    @entries ||= CSV.foreach(@path, headers: true, col_sep: ";").map do |row|
      Entry.new(
        date: Date.strptime(row["Booking date"], "%d.%m.%Y"),
        payee: row["Payee"].to_s.strip.squeeze(" "),
        amount_cents: (row["Amount"].tr(".", "").tr(",", ".").to_f * 100).round
      )
    end
  end

  def by_month
    entries.group_by { |e| e.date.strftime("%Y-%m") }
           .transform_values { |list| list.sum(&:amount_cents) }
  end

  def top_payees(limit = 5)
    entries.reject { |e| e.amount_cents.positive? }
           .group_by(&:payee)
           .map { |payee, list| [payee, -list.sum(&:amount_cents)] }
           .max_by(limit) { |_, cents| cents }
  end

  def to_s
    by_month.map { |m, c| format("%s  %10.2f %s", m, c / 100.0, @currency) }.join("\n")
  end
end
'''))

add(id="c02_git_xterm_dark_13px", kind="code", renderer="xterm-xft", lang="shell",
    font="JetBrains Mono", px=13, palette="xterm-mocha-dark", bg="#1e1e2e", fg="#cdd6f4",
    prompt="mira@devbox:~/work/tilemap$ ", color_prompt=True, command="git status",
    final_prompt=True, tabs=8, tags=["prompt", "ansi-color", "tabs", "multi-command", "hashes"],
    text=src('''
On branch feature/vector-tiles
Your branch is ahead of 'origin/feature/vector-tiles' by 2 commits.
  (use "git push" to publish your local commits)

Changes to be committed:
  (use "git restore --staged <file>..." to unstage)
\tmodified:   src/render/tile_cache.rs
\tnew file:   src/render/vector.rs

Changes not staged for commit:
  (use "git add <file>..." to update what will be committed)
  (use "git restore <file>..." to discard changes in working directory)
\tmodified:   Cargo.toml
\tmodified:   README.md

Untracked files:
  (use "git add <file>..." to include in what will be committed)
\tbenches/
\tnotes-2024-12.txt

mira@devbox:~/work/tilemap$ git log --oneline -5
9c41e07 (HEAD -> feature/vector-tiles) Cache decoded tiles by zoom level
5b2d8aa Draw road casings before fills
e07f1c3 (origin/feature/vector-tiles) Parse MVT geometry commands
1a9d442 (origin/main, main) Bump image to 0.25.5
f3306bd Fix off-by-one in tile y for TMS servers
'''))

add(id="c03_kt_xterm_dark_13px_2x", kind="code", renderer="xterm-xft", lang="kotlin",
    font="Inconsolata", px=13, scale=2, palette="xterm-dracula-dark", bg="#282a36", fg="#f8f8f2",
    tags=["hidpi", "string-templates", "generics"], text=src(r'''
package org.example.parking

import java.time.Duration
import java.time.LocalDateTime

enum class Zone(val hourlyCents: Int, val dailyCapCents: Int) {
    CENTRE(350, 2400),
    STATION(250, 1600),
    PARK_AND_RIDE(100, 500),
}

data class Stay(val plate: String, val zone: Zone, val from: LocalDateTime, val to: LocalDateTime)

/** Price of a stay: every started hour is charged, each calendar day up to its cap. */
fun price(stay: Stay): Int {
    require(!stay.to.isBefore(stay.from)) { "stay for ${stay.plate} ends before it starts" }
    var total = 0
    var day = stay.from.toLocalDate()
    while (!day.isAfter(stay.to.toLocalDate())) {
        val start = maxOf(stay.from, day.atStartOfDay())
        val end = minOf(stay.to, day.plusDays(1).atStartOfDay())
        val minutes = Duration.between(start, end).toMinutes()
        val hours = ((minutes + 59) / 60).toInt()
        total += minOf(hours * stay.zone.hourlyCents, stay.zone.dailyCapCents)
        day = day.plusDays(1)
    }
    return total
}

fun main() {
    val s = Stay("HB-KX 412", Zone.STATION,
        LocalDateTime.of(2024, 12, 2, 16, 40), LocalDateTime.of(2024, 12, 3, 9, 5))
    println("%s: %.2f EUR".format(s.plate, price(s) / 100.0))
}
'''))

add(id="c04_pytest_xterm_light_11px", kind="code", renderer="xterm-xft", lang="python",
    font="DejaVu Sans Mono", px=11, palette="xterm-light", bg="#ffffff", fg="#2e3436", subpixel=True,
    prompt="sam@lab-07:~/projects/unitconv$ ", command="python3 -m pytest -q tests/test_convert.py",
    tags=["small", "subpixel", "prompt", "test-output", "rules", "long-lines"], text=src(r'''
..F.....s..F                                                             [100%]
=================================== FAILURES ===================================
____________________________ test_fahrenheit_round _____________________________

    def test_fahrenheit_round():
>       assert convert(98.6, "degF", "degC") == 37.0
E       AssertionError: assert 36.99999999999999 == 37.0
E        +  where 36.99999999999999 = convert(98.6, 'degF', 'degC')

tests/test_convert.py:41: AssertionError
___________________________ test_parse_mixed_units _____________________________

    def test_parse_mixed_units():
        q = parse("5 ft 11 in")
>       assert q.to("cm").magnitude == pytest.approx(180.34)
E       AttributeError: 'NoneType' object has no attribute 'to'

tests/test_convert.py:67: AttributeError
=========================== short test summary info ============================
FAILED tests/test_convert.py::test_fahrenheit_round - AssertionError: assert 36.99999999999999 == 37.0
FAILED tests/test_convert.py::test_parse_mixed_units - AttributeError: 'NoneType' object has no att...
2 failed, 9 passed, 1 skipped in 0.38s
'''))

add(id="c05_make_xterm_light_12px", kind="code", renderer="xterm-xft", lang="make",
    font="Liberation Mono", px=12, palette="xterm-acme-light", bg="#ffffea", fg="#000000",
    tabs=8, tags=["tabs", "symbols", "variables"], text=src('''
# Build the firmware image and flash it over the debug probe.
TARGET   := thermo
MCU      := cortex-m4
BUILD    := build
SRCS     := $(wildcard src/*.c) lib/ringbuf.c
OBJS     := $(SRCS:%.c=$(BUILD)/%.o)

CC       := arm-none-eabi-gcc
CFLAGS   := -mcpu=$(MCU) -mthumb -Os -Wall -Wextra -ffunction-sections -Iinclude
LDFLAGS  := -T board/stm32f401.ld -Wl,--gc-sections -specs=nano.specs

.PHONY: all flash clean size

all: $(BUILD)/$(TARGET).bin

$(BUILD)/%.o: %.c
\t@mkdir -p $(dir $@)
\t$(CC) $(CFLAGS) -MMD -c $< -o $@

$(BUILD)/$(TARGET).elf: $(OBJS)
\t$(CC) $(CFLAGS) $(LDFLAGS) $^ -o $@

$(BUILD)/$(TARGET).bin: $(BUILD)/$(TARGET).elf
\tarm-none-eabi-objcopy -O binary $< $@

flash: $(BUILD)/$(TARGET).bin
\topenocd -f interface/stlink.cfg -f target/stm32f4x.cfg \\
\t\t-c "program $< 0x08000000 verify reset exit"

size: $(BUILD)/$(TARGET).elf
\tarm-none-eabi-size --format=berkeley $<

clean:
\trm -rf $(BUILD)

-include $(OBJS:.o=.d)
'''))

add(id="c06_tree_xterm_dark_12px_2x", kind="code", renderer="xterm-xft", lang="shell",
    font="Fira Code", px=12, scale=2, palette="xterm-grey-dark", bg="#181818", fg="#d8d8d8",
    prompt="noor@studio:~/sites$ ", color_prompt=True, command="tree -L 2 --dirsfirst blog",
    final_prompt=True, tabs=8, tags=["hidpi", "prompt", "ansi-color", "box-drawing", "tabs"],
    text=src('''
blog
\u251c\u2500\u2500 content
\u2502   \u251c\u2500\u2500 posts
\u2502   \u251c\u2500\u2500 about.md
\u2502   \u2514\u2500\u2500 _index.md
\u251c\u2500\u2500 layouts
\u2502   \u251c\u2500\u2500 partials
\u2502   \u251c\u2500\u2500 404.html
\u2502   \u2514\u2500\u2500 index.html
\u251c\u2500\u2500 static
\u2502   \u251c\u2500\u2500 fonts
\u2502   \u251c\u2500\u2500 img
\u2502   \u2514\u2500\u2500 favicon.ico
\u251c\u2500\u2500 config.toml
\u251c\u2500\u2500 netlify.toml
\u2514\u2500\u2500 README.md

7 directories, 8 files
noor@studio:~/sites$ du -sh blog/static/*
96K\tblog/static/favicon.ico
1.2M\tblog/static/fonts
14M\tblog/static/img
'''))

# ==========================================================================
# code: xterm with core bitmap fonts (ISO 8859-1 fonts: ASCII text only)
# ==========================================================================
add(id="c07_repl_xterm_6x13_light", kind="code", renderer="xterm-core", lang="python",
    font="6x13", px=13, palette="xterm-light", bg="#ffffff", fg="#101010",
    tags=["bitmap-font", "repl", "brackets", "quotes"], text=src(r'''
Python 3.11.2 (main, Mar 13 2023, 12:18:29) [GCC 12.2.0] on linux
Type "help", "copyright", "credits" or "license" for more information.
>>> from fractions import Fraction
>>> from statistics import mean, median
>>> weights = [71.4, 69.8, 70.2, 70.9, 69.5, 70.0]
>>> round(mean(weights), 2), median(weights)
(70.3, 70.1)
>>> Fraction(3, 8) + Fraction(5, 12)
Fraction(19, 24)
>>> [n for n in range(2, 40) if all(n % d for d in range(2, n))]
[2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37]
>>> "{:>8}|{:<8}|{:^8}".format("right", "left", "mid")
'   right|left    |  mid   '
>>> int("0x1F", 16), hex(255), bin(10), oct(64)
(31, '0xff', '0b1010', '0o100')
>>> {k: len(k) for k in ("alpha", "be", "gamma")}
{'alpha': 5, 'be': 2, 'gamma': 5}
>>> divmod(-17, 5), 2 ** 0.5
((-4, 3), 1.4142135623730951)
>>> 1 / 0
Traceback (most recent call last):
  File "<stdin>", line 1, in <module>
ZeroDivisionError: division by zero
>>>
'''))

add(id="c08_log_xterm_7x14_dark", kind="code", renderer="xterm-core", lang="log",
    font="7x14", px=14, palette="xterm-grey-dark", bg="#1c1c1c", fg="#c8c8c8",
    prompt="admin@gw01:~$ ", command="sudo journalctl --since 06:55 --no-pager | tail -n 10",
    tags=["bitmap-font", "prompt", "log", "long-lines", "ip-addresses"], text=src(r'''
Dec 03 06:58:01 gw01 systemd[1]: Starting certbot.service - Certbot...
Dec 03 06:58:04 gw01 certbot[91822]: Certificate not yet due for renewal
Dec 03 06:58:04 gw01 systemd[1]: certbot.service: Deactivated successfully.
Dec 03 07:00:12 gw01 kernel: [UFW BLOCK] IN=eth0 OUT= MAC=52:54:00:8a:11:03 SRC=203.0.113.77 DST=198.51.100.10 LEN=44 PROTO=TCP SPT=51514 DPT=23
Dec 03 07:02:45 gw01 sshd[91870]: Invalid user admin from 192.0.2.145 port 40112
Dec 03 07:02:47 gw01 sshd[91870]: Connection closed by invalid user admin 192.0.2.145 port 40112 [preauth]
Dec 03 07:05:00 gw01 CRON[91901]: (root) CMD (/usr/local/sbin/rotate-dumps --keep 14)
Dec 03 07:11:19 gw01 dhcpd[612]: DHCPACK on 10.20.0.57 to 3c:22:fb:71:9e:04 (lobby-tv) via eth1
Dec 03 07:15:33 gw01 nginx[744]: 2024/12/03 07:15:33 [warn] 744#744: *58123 an upstream response is buffered to a temporary file
Dec 03 07:20:01 gw01 systemd[1]: Started apt-daily.service - Daily apt download activities.
'''))

add(id="c09_sh_xterm_9x15_light", kind="code", renderer="xterm-core", lang="shell",
    font="9x15", px=15, palette="xterm-paper-light", bg="#f2f0e6", fg="#1d1d1d",
    tags=["bitmap-font", "quotes", "variables", "pipes"], text=src(r'''
#!/usr/bin/env bash
# Nightly database dumps, kept for 14 days.
set -euo pipefail

DEST=/var/backups/pg
KEEP_DAYS=14
STAMP=$(date +%Y%m%d-%H%M)
LOG=/var/log/pg-dump.log

log() { printf '%s %s\n' "$(date '+%F %T')" "$*" >>"$LOG"; }

mkdir -p "$DEST"
for db in $(psql -At -c "SELECT datname FROM pg_database WHERE NOT datistemplate"); do
    out="$DEST/${db}-${STAMP}.sql.gz"
    if pg_dump --no-owner "$db" | gzip -6 >"$out.tmp"; then
        mv "$out.tmp" "$out"
        log "ok   $db $(du -h "$out" | cut -f1)"
    else
        rm -f "$out.tmp"
        log "FAIL $db (exit ${PIPESTATUS[0]})"
    fi
done

find "$DEST" -name '*.sql.gz' -mtime +"$KEEP_DAYS" -print -delete | wc -l |
    xargs -I{} sh -c 'echo "removed {} old dumps"' >>"$LOG"
'''))

# ==========================================================================
# code: Qt editor widget
# ==========================================================================
add(id="c10_java_qt_light_13px", kind="code", renderer="qt6", lang="java",
    font="DejaVu Sans Mono", px=13, palette="qt-intellij-light", colors=QT_LIGHT, hl=HL_INTELLIJ_LIGHT,
    com_start="//", tags=["syntax", "generics", "lambdas"],
    keywords="package import public private static final class record new return if throw "
             "long int void",
    text=src(r'''
package org.example.library;

import java.time.LocalDate;
import java.time.temporal.ChronoUnit;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;

public final class LoanDesk {
    private static final int LOAN_DAYS = 21;
    private static final long FEE_CENTS_PER_DAY = 25;

    public record Loan(String isbn, String member, LocalDate out, Optional<LocalDate> back) {}

    private final List<Loan> loans = new ArrayList<>();

    public Loan lend(String isbn, String member, LocalDate today) {
        if (loans.stream().anyMatch(l -> l.isbn().equals(isbn) && l.back().isEmpty())) {
            throw new IllegalStateException("already lent: " + isbn);
        }
        Loan loan = new Loan(isbn, member, today, Optional.empty());
        loans.add(loan);
        return loan;
    }

    // Late fee in cents; nothing within the loan period.
    public static long lateFee(Loan loan, LocalDate today) {
        LocalDate end = loan.back().orElse(today);
        long days = ChronoUnit.DAYS.between(loan.out(), end) - LOAN_DAYS;
        return Math.max(0, days) * FEE_CENTS_PER_DAY;
    }

    public List<Loan> overdue(LocalDate today) {
        return loans.stream()
                .filter(l -> l.back().isEmpty())
                .filter(l -> l.out().plusDays(LOAN_DAYS).isBefore(today))
                .toList();
    }
}
'''))

add(id="c11_go_qt_dark_12px", kind="code", renderer="qt6", lang="go",
    font="JetBrains Mono", px=12, palette="qt-darcula", colors=QT_DARK, hl=HL_DARCULA,
    com_start="//", ligatures=True, tabs=4, tags=["syntax", "small", "tabs", "ligatures", "escapes"],
    text=src('''
package main

import (
\t"bufio"
\t"fmt"
\t"os"
\t"sort"
\t"strings"
)

// wordFreq counts words case-insensitively, ignoring punctuation at the edges.
func wordFreq(sc *bufio.Scanner) map[string]int {
\tcounts := make(map[string]int)
\tsc.Split(bufio.ScanWords)
\tfor sc.Scan() {
\t\tw := strings.ToLower(strings.Trim(sc.Text(), ".,;:!?\\"'()"))
\t\tif w != "" {
\t\t\tcounts[w]++
\t\t}
\t}
\treturn counts
}

func main() {
\tcounts := wordFreq(bufio.NewScanner(os.Stdin))
\twords := make([]string, 0, len(counts))
\tfor w := range counts {
\t\twords = append(words, w)
\t}
\tsort.Slice(words, func(i, j int) bool {
\t\tif counts[words[i]] != counts[words[j]] {
\t\t\treturn counts[words[i]] > counts[words[j]]
\t\t}
\t\treturn words[i] < words[j]
\t})
\tfor i, w := range words {
\t\tif i >= 10 {
\t\t\tbreak
\t\t}
\t\tfmt.Printf("%3d. %-16s %6d\\n", i+1, w, counts[w])
\t}
}
'''))

add(id="c12_tsx_qt_light_12px", kind="code", renderer="qt6", lang="typescript",
    font="Fira Code", px=12, palette="qt-one-light", colors=QT_ONE_LIGHT, hl=HL_ONE_LIGHT,
    com_start="//", ligatures=True, tags=["syntax", "small", "jsx", "ligatures", "template-literals"],
    text=src(r'''
import { useEffect, useMemo, useState } from "react";

type Station = { id: string; name: string; bikes: number; docks: number };

const REFRESH_MS = 30_000;

export function StationList({ city }: { city: string }) {
  const [stations, setStations] = useState<Station[]>([]);
  const [query, setQuery] = useState("");
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    let cancelled = false;
    const load = async () => {
      try {
        const res = await fetch(`/api/${encodeURIComponent(city)}/stations`);
        if (!res.ok) throw new Error(`HTTP ${res.status}`);
        const data: Station[] = await res.json();
        if (!cancelled) setStations(data);
      } catch (e) {
        if (!cancelled) setError(String(e));
      }
    };
    load();
    const timer = setInterval(load, REFRESH_MS);
    return () => {
      cancelled = true;
      clearInterval(timer);
    };
  }, [city]);

  const shown = useMemo(
    () => stations.filter((s) => s.name.toLowerCase().includes(query.toLowerCase())),
    [stations, query],
  );

  if (error) return <p role="alert">Could not load stations: {error}</p>;
  return (
    <ul className="stations">
      {shown.map((s) => (
        <li key={s.id}>
          {s.name}: {s.bikes} bikes, {s.docks} free docks
        </li>
      ))}
    </ul>
  );
}
'''))

add(id="c13_py_qt_dark_13px", kind="code", renderer="qt6", lang="python",
    font="Liberation Mono", px=13, palette="qt-monokai", colors=QT_MONOKAI, hl=HL_MONOKAI,
    com_start="#", tags=["syntax", "decorators", "f-strings", "type-hints"],
    keywords="and as class def else for from if import in is not or return while None True False",
    text=src(r'''
from dataclasses import dataclass, field
from datetime import date, timedelta
from enum import Enum


class Freq(Enum):
    WEEKLY = 7
    FORTNIGHTLY = 14
    MONTHLY = 30


@dataclass(order=True)
class Chore:
    due: date
    name: str = field(compare=False)
    freq: Freq = field(compare=False, default=Freq.WEEKLY)
    who: list[str] = field(compare=False, default_factory=list)

    def done(self, on: date) -> "Chore":
        # the next turn goes to the next person on the rota
        rota = self.who[1:] + self.who[:1]
        return Chore(on + timedelta(days=self.freq.value), self.name, self.freq, rota)


def plan(chores: list[Chore], start: date, weeks: int = 4) -> list[tuple[date, str, str]]:
    out = []
    end = start + timedelta(weeks=weeks)
    for c in sorted(chores):
        while c.due < end:
            out.append((c.due, c.name, c.who[0] if c.who else "-"))
            c = c.done(c.due)
    return sorted(out)


if __name__ == "__main__":
    today = date(2025, 1, 6)
    chores = [Chore(today, "Bins out", Freq.WEEKLY, ["Ada", "Ben"]),
              Chore(today + timedelta(days=2), "Bathroom", Freq.FORTNIGHTLY, ["Cleo"])]
    for day, what, who in plan(chores, today):
        print(f"{day:%a %d %b}  {what:<10} {who}")
'''))

add(id="c14_toml_qt_light_12px_2x", kind="code", renderer="qt6", lang="toml",
    font="Noto Mono", px=12, scale=2, palette="qt-github-light", colors=QT_GITHUB_LIGHT,
    hl=HL_GITHUB_LIGHT, com_start="#", keywords="true false",
    tags=["syntax", "hidpi", "config", "brackets", "version-numbers"], text=src(r'''
# Cargo manifest of the tile server
[package]
name = "tilemap-server"
version = "0.9.3"
edition = "2021"
rust-version = "1.74"
description = "Serves vector and raster map tiles from MBTiles files"
license = "MIT OR Apache-2.0"

[features]
default = ["raster"]
raster = ["dep:image"]
metrics = ["dep:prometheus"]

[dependencies]
axum = { version = "0.7", features = ["http2"] }
tokio = { version = "1.38", features = ["rt-multi-thread", "macros", "signal"] }
rusqlite = { version = "0.31", features = ["bundled"] }
image = { version = "0.25", optional = true, default-features = false, features = ["png", "webp"] }
prometheus = { version = "0.13", optional = true }
tracing = "0.1"

[dev-dependencies]
tempfile = "3.10"

[profile.release]
lto = "thin"
codegen-units = 1
strip = true
'''))

# ==========================================================================
# prose
# ==========================================================================
# Writer: one string per shown line; «i|..» italic, «b|..» bold, «c|..» monospace.
add(id="c15_prose_writer_serif_15px_2x", kind="prose", renderer="lo-pdftocairo",
    font="Liberation Serif", pt=11, scale=2, palette="paper",
    tags=["serif", "hidpi", "document", "numbers", "currency", "unicode"],
    blocks=[("h", "Minutes of the allotment committee, 28 November"),
            ("p", ["Present: H. Lindgren (chair), P. Osei, M. Duarte, K. Wi\u015bniewska and two guests from plot 14.",
                   "The water meter at the east gate was read at 4,812 m\u00b3, which is 312 m\u00b3 more than last",
                   "year; the committee suspects a leak near the tool shed and will ask the town\u2019s plumber."]),
            ("p", ["Membership fees rise from \u00a342 to \u00a345 a year from 1 March. Tenants who cannot pay by",
                   "then may pay in two parts (\u00a325 in March, \u00a320 in June). The waiting list now has 23",
                   "names; the oldest application dates from 9 May 2021. Next meeting: Thursday 30 January,",
                   "19:30, in the village hall."])])

add(id="c16_prose_writer_sans_13px", kind="prose", renderer="lo-png",
    font="DejaVu Sans", pt=10, palette="paper",
    tags=["document", "bold", "italic", "inline-code", "numbers", "dashes"],
    blocks=[("h", "How to reset a forgotten PIN on the door terminal"),
            ("p", ["Hold the «b|Menu» key for five seconds until the display shows «c|ADMIN?», then enter",
                   "the master code printed on the card inside the cabinet (it starts with «c|M-7»). Choose",
                   "«i|Users», select your badge number and press «b|Clear PIN». The terminal beeps twice."]),
            ("p", ["Your next badge swipe asks for a new PIN of 4 to 6 digits. Do not use 1234, 0000 or",
                   "your date of birth; the terminal refuses them. If the display says «c|E-17 LOCKED», wait",
                   "15 minutes or call facilities on extension 4410 (weekdays 07:30\u201316:00)."])])

add(id="c17_prose_qt_light_14px", kind="prose", renderer="qt6", font="Noto Sans", px=14,
    palette="qt-white", colors=dict(window="#ffffff", base="#ffffff", text="#1d1d1f"),
    tags=["notice", "bullets", "backslashes", "email", "quotes"], text=src(r'''
Moving the photo archive to the new NAS

Over the weekend of 14-15 December the photo archive (about 1.9 TB, 412,000 files)
moves from the old server "atlas" to the new NAS "vega". During the copy the archive
is read-only; uploads made on Saturday are queued and appear on Monday morning.

What changes for you:
- The share is now \\vega\photos instead of \\atlas\archive\photos.
- Albums keep their names and dates; links shared before 14 December keep working.
- Thumbnails are rebuilt overnight, so the first search may take up to a minute.

Please report anything missing to it-help@studio-nordlicht.example before 20 December.
'''))

add(id="c18_prose_qt_dark_13px_2x", kind="prose", renderer="qt6", font="Liberation Sans", px=13,
    scale=2, palette="qt-forum-dark", colors=dict(window="#1f1f1f", base="#1f1f1f", text="#e3e3e3"),
    tags=["hidpi", "forum", "numbered-list", "numbers", "command"], text=src(r'''
Re: Laptop fan runs constantly after the update

I had the same problem on a ThinkPad E14 (Gen 5) after moving to kernel 6.8.
The fan kept spinning at about 4,200 rpm even when the CPU was idle at 3%.
What fixed it for me:

1. Open the firmware settings (F1 at boot) and set "Thermal Mode" to Balanced.
2. Remove the old tlp.conf override, then run: sudo systemctl restart tlp
3. Reboot twice; the first boot after the change still ran the fan at full speed.

Since then it stays below 2,000 rpm while browsing. Battery life went from
about 5 h 40 min back to nearly 8 h. Hope this helps!
'''))

# ==========================================================================
# ui: GTK 3 via yad
# ==========================================================================
add(id="c19_ui_gtk_light_13px", kind="ui", renderer="gtk3-yad", font="Cantarell", pt=10,
    palette="adwaita", tags=["dialog", "form", "ports", "checkbox"], width=520,
    yad=["--form", "--text=<b>Network proxy</b>",
         "--field=Method:CB", "Manual!Automatic!Disabled",
         "--field=HTTP proxy", "proxy.corp.example",
         "--field=HTTP port", "3128",
         "--field=HTTPS proxy", "proxy.corp.example",
         "--field=HTTPS port", "3129",
         "--field=Ignore hosts", "localhost, 127.0.0.0/8, *.corp.example",
         "--field=Use the same proxy for all protocols:CHK", "TRUE",
         "--button=Reset:2", "--button=Cancel:1", "--button=Apply:0"],
    lines=["Network proxy", "Method Manual", "HTTP proxy proxy.corp.example", "HTTP port 3128",
           "HTTPS proxy proxy.corp.example", "HTTPS port 3129",
           "Ignore hosts localhost, 127.0.0.0/8, *.corp.example",
           "Use the same proxy for all protocols", "Reset Cancel Apply"])

add(id="c20_ui_gtk_dark_12px_menu", kind="ui", renderer="gtk3-yad", font="DejaVu Sans", pt=9,
    palette="adwaita-dark", dark=True, tags=["menu", "shortcuts", "list-view", "small", "ellipsis"],
    width=340,
    yad=["--list", "--no-headers", "--no-selection", "--no-click", "--no-buttons", "--height=240",
         "--column=Action", "--column=Shortcut",
         "Undo", "Ctrl+Z", "Redo", "Ctrl+Shift+Z", "Cut", "Ctrl+X", "Copy", "Ctrl+C",
         "Paste", "Ctrl+V", "Paste Without Formatting", "Ctrl+Shift+V", "Select All", "Ctrl+A",
         "Find and Replace\u2026", "Ctrl+H", "Go to Line\u2026", "Ctrl+L", "Preferences", "Ctrl+,"],
    lines=["Undo Ctrl+Z", "Redo Ctrl+Shift+Z", "Cut Ctrl+X", "Copy Ctrl+C", "Paste Ctrl+V",
           "Paste Without Formatting Ctrl+Shift+V", "Select All Ctrl+A",
           "Find and Replace\u2026 Ctrl+H", "Go to Line\u2026 Ctrl+L", "Preferences Ctrl+,"])

add(id="c21_ui_gtk_light_13px_info", kind="ui", renderer="gtk3-yad", font="Noto Sans", pt=10,
    palette="adwaita", tags=["dialog", "icon", "version-numbers", "numbers"], width=560,
    yad=["--image=dialog-information",
         "--text=<b>Update ready to install</b>\n"
         "Version 2.14.1 fixes 6 security issues and needs 184.3 MB of disk space.\n"
         "The computer will restart; unsaved work in open applications may be lost.",
         "--form", "--field=Install updates automatically next time:CHK", "FALSE",
         "--button=Later:1", "--button=Restart Now:0"],
    lines=["Update ready to install",
           "Version 2.14.1 fixes 6 security issues and needs 184.3 MB of disk space.",
           "The computer will restart; unsaved work in open applications may be lost.",
           "Install updates automatically next time", "Later Restart Now"])

add(id="c22_ui_gtk_dark_15px", kind="ui", renderer="gtk3-yad", font="Cantarell", pt=11,
    palette="adwaita-dark", dark=True, tags=["dialog", "form", "file-name", "checkbox"], width=480,
    yad=["--form", "--text=<b>Export image</b>",
         "--field=File name", "harbour-sunset-0412.webp",
         "--field=Format:CB", "WebP!PNG!JPEG!AVIF",
         "--field=Width (px)", "2560",
         "--field=Height (px)", "1440",
         "--field=Quality", "82",
         "--field=Keep metadata:CHK", "FALSE",
         "--field=Open folder when done:CHK", "TRUE",
         "--button=Cancel:1", "--button=Export:0"],
    lines=["Export image", "File name harbour-sunset-0412.webp", "Format WebP", "Width (px) 2560",
           "Height (px) 1440", "Quality 82", "Keep metadata", "Open folder when done",
           "Cancel Export"])

# ==========================================================================
# tables
# ==========================================================================
add(id="c23_table_qt_grid_13px_darkhead", kind="table", renderer="qt6", font="Noto Sans", px=13,
    palette="qt-fusion-light-navyhead", table_style="qt_grid", grid=True, bold_header=True,
    colors=dict(window="#efefef", base="#ffffff", text="#000000", button="#2f4a66",
                button_text="#ffffff", light="#3d5f82", mid="#22384f", dark="#1a2c3f"),
    tags=["grid", "dark-header", "times", "numbers-right", "empty-cell", "unicode"], align="lllrrl",
    header=["Departure", "Train", "Destination", "Platform", "Delay (min)", "Notes"],
    rows=[["07:42", "RE 4512", "Hamburg Hbf", "3", "0", ""],
          ["07:55", "S 31", "Airport Terminal 1", "1", "4", ""],
          ["08:03", "ICE 1087", "M\u00fcnchen Hbf", "5", "12", "Coach 9 at section A"],
          ["08:10", "RB 33", "Cuxhaven", "2", "0", ""],
          ["08:24", "IC 2217", "Stuttgart Hbf", "5", "", "Cancelled"],
          ["08:31", "S 3", "Stade", "1", "2", ""],
          ["08:47", "RE 70", "Kiel Hbf", "4", "25", "Platform changed"]])

add(id="c24_table_qt_nogrid_12px", kind="table", renderer="qt6", font="Liberation Sans", px=12,
    palette="qt-fusion-light-alt", table_style="qt_nogrid", grid=False, alternate=True,
    colors=dict(window="#ffffff", base="#ffffff", alt="#f0f4e8", text="#1b1b1b"),
    tags=["borderless", "alternating", "small", "numbers-right", "empty-cell", "decimals"],
    align="lrrrr",
    header=["Food (100 g)", "Energy (kcal)", "Protein (g)", "Fat (g)", "Carbs (g)"],
    rows=[["Rolled oats", "379", "13.2", "6.5", "67.7"],
          ["Lentils, dry", "352", "24.6", "1.1", "63.4"],
          ["Almonds", "579", "21.2", "49.9", "21.6"],
          ["Greek yogurt", "97", "9.0", "5.0", "3.9"],
          ["Brown rice, cooked", "123", "2.7", "1.0", "25.6"],
          ["Banana", "89", "1.1", "0.3", "22.8"],
          ["Olive oil", "884", "", "100.0", ""],
          ["Eggs", "143", "12.6", "9.5", "0.7"]])

add(id="c25_table_qt_grid_dark_13px", kind="table", renderer="qt6", font="DejaVu Sans", px=13,
    palette="qt-fusion-dark", table_style="qt_grid_dark", grid=True, bold_header=True, dark=True,
    colors=dict(window="#2f2f2f", base="#262626", text="#dcdcdc", button="#3a3a3a",
                button_text="#e6e6e6", mid="#4a4a4a", dark="#1a1a1a", light="#505050"),
    tags=["dark", "grid", "hashes", "numbers-right", "empty-cell"], align="lllrrl",
    header=["Build", "Branch", "Commit", "Duration", "Tests", "Status"],
    rows=[["#4821", "main", "9c41e07", "6m 12s", "1,284", "passed"],
          ["#4820", "feature/vector-tiles", "5b2d8aa", "7m 03s", "1,291", "failed"],
          ["#4819", "fix/tms-y-axis", "f3306bd", "5m 48s", "1,284", "passed"],
          ["#4818", "main", "1a9d442", "0m 41s", "", "cancelled"],
          ["#4817", "deps/image-0.25", "c77e2b0", "6m 30s", "1,283", "passed"],
          ["#4816", "docs/readme", "0b19fa4", "1m 05s", "", "skipped"]])

add(id="c26_table_calc_title_13px", kind="table", renderer="lo-pdftoppm", app="calc",
    font="Liberation Sans", pt=10, palette="calc-grid", table_style="calc_grid",
    tags=["spreadsheet", "title", "grid", "shaded-header", "numbers-right", "negative", "percent",
          "empty-cell"], align="lrrrrr",
    title="Household energy use, first half of 2024",
    header=["Month", "Electricity (kWh)", "Gas (kWh)", "Solar (kWh)", "Cost (EUR)", "vs. 2023"],
    rows=[["January", "412", "2,310", "38", "301.45", "-6.2%"],
          ["February", "388", "2,045", "61", "272.10", "-4.8%"],
          ["March", "351", "1,602", "142", "219.80", "1.3%"],
          ["April", "297", "980", "231", "151.35", "-12.0%"],
          ["May", "262", "455", "318", "97.60", ""],
          ["June", "248", "210", "355", "74.25", "-2.5%"],
          ["Total", "1,958", "7,602", "1,145", "1,116.55", "-5.1%"]])

add(id="c27_table_calc_zebra_13px", kind="table", renderer="lo-png", app="calc",
    font="Carlito", pt=10, palette="calc-zebra", table_style="calc_zebra",
    tags=["spreadsheet", "zebra", "dark-header", "currency", "codes", "numbers-right", "empty-cell",
          "seven-columns"], align="lllrrrl",
    header=["SKU", "Item", "Location", "In stock", "Reorder at", "Unit cost", "Supplier"],
    rows=[["HW-1001", "Hex bolt M8 x 40", "A-03-2", "1,250", "500", "\u20ac0.12", "Fastline"],
          ["HW-1002", "Hex nut M8", "A-03-3", "3,400", "1,000", "\u20ac0.03", "Fastline"],
          ["HW-1107", "Washer 8.4 mm", "A-03-4", "980", "1,000", "\u20ac0.02", ""],
          ["EL-2040", "Cable tie 200 mm", "B-11-1", "6,500", "2,000", "\u20ac0.04", "Kabelhaus"],
          ["EL-2211", "Terminal block 12-way", "B-12-6", "42", "50", "\u20ac1.85", "Kabelhaus"],
          ["TL-3005", "Drill bit 6 mm HSS", "C-01-2", "3", "20", "\u20ac2.40", "Toolmark"],
          ["TL-3010", "Drill bit 8 mm HSS", "C-01-3", "17", "20", "\u20ac3.10", "Toolmark"],
          ["PK-4100", "Carton 400 x 300 x 200", "D-20-1", "310", "100", "\u20ac0.68", ""],
          ["PK-4120", "Tape, brown, 50 m", "D-20-4", "96", "48", "\u20ac1.15", "PackPro"]])

add(id="c28_table_calc_grid_15px_2x", kind="table", renderer="lo-pdftocairo", app="calc",
    font="Liberation Sans", pt=11, scale=2, palette="calc-grid", table_style="calc_grid",
    tags=["spreadsheet", "hidpi", "grid", "shaded-header", "decimals", "numbers-right", "negative",
          "percent"], align="llrrr",
    header=["Currency", "Code", "Buy", "Sell", "Change"],
    rows=[["US dollar", "USD", "1.0412", "1.0388", "-0.3%"],
          ["Pound sterling", "GBP", "0.8307", "0.8281", "0.1%"],
          ["Swiss franc", "CHF", "0.9365", "0.9339", "-0.6%"],
          ["Japanese yen", "JPY", "158.92", "158.40", "1.2%"],
          ["Polish zloty", "PLN", "4.2675", "4.2521", "-0.2%"]])

add(id="c29_table_calc_plain_13px", kind="table", renderer="lo-pdftoppm", app="calc",
    font="DejaVu Sans", pt=10, palette="calc-plain", table_style="calc_plain",
    tags=["spreadsheet", "borderless", "times", "numbers-right", "empty-cell", "long-table"],
    align="llrrrr",
    header=["Date", "Route", "Distance (km)", "Time", "Pace (/km)", "Avg HR"],
    rows=[["Mon 2 Dec", "River loop", "8.2", "43:51", "5:21", "146"],
          ["Wed 4 Dec", "Track intervals", "10.4", "51:07", "4:55", "158"],
          ["Thu 5 Dec", "Easy, park", "6.0", "34:40", "5:47", ""],
          ["Sat 7 Dec", "Long run, canal", "21.3", "1:54:22", "5:22", "149"],
          ["Mon 9 Dec", "River loop", "8.2", "42:58", "5:14", "151"],
          ["Tue 10 Dec", "Hills x 8", "9.1", "50:33", "5:33", "162"],
          ["Thu 12 Dec", "Easy, park", "6.0", "35:02", "5:50", "138"],
          ["Fri 13 Dec", "Rest", "", "", "", ""],
          ["Sat 14 Dec", "Long run, canal", "24.0", "2:09:45", "5:24", "150"],
          ["Sun 15 Dec", "Recovery jog", "4.5", "27:16", "6:04", ""]])

add(id="c30_table_writer_title_13px", kind="table", renderer="lo-png", app="writer",
    font="Noto Sans", pt=10, palette="writer-grid", table_style="writer_grid",
    tags=["document", "title", "shaded-header", "times", "numbers-right", "empty-cell"],
    align="lllrl",
    title="Meeting room bookings, week 50",
    header=["Day", "Room", "Time", "Seats", "Booked by"],
    rows=[["Monday", "Aurora", "09:00\u201310:30", "12", "Finance team"],
          ["Monday", "Boreal", "14:00\u201315:00", "4", "L. Ferreira"],
          ["Tuesday", "Aurora", "10:00\u201312:00", "12", ""],
          ["Wednesday", "Cirrus", "08:30\u201309:00", "6", "IT support"],
          ["Thursday", "Boreal", "13:00\u201317:00", "4", "Interviews (HR)"],
          ["Friday", "Aurora", "15:30\u201317:00", "12", "All hands"]])

add(id="c31_table_gtk_list_13px", kind="table", renderer="gtk3-yad", font="Noto Sans", pt=10,
    palette="adwaita", table_style="gtk_treeview", width=780, height=220,
    tags=["list-view", "grid", "version-numbers", "empty-cell"], align="lllrl",
    header=["Package", "Installed", "Available", "Download", "Origin"],
    rows=[["firefox-esr", "128.5.0esr-1", "128.5.1esr-1", "68.2 MB", "bookworm-security"],
          ["libssl3", "3.0.15-1~deb12u1", "3.0.15-1~deb12u2", "2.0 MB", "bookworm-security"],
          ["linux-image-amd64", "6.1.115-1", "6.1.119-1", "1.5 kB", "bookworm"],
          ["linux-image-6.1.0-28-amd64", "", "6.1.119-1", "68.9 MB", "bookworm"],
          ["tzdata", "2024a-0+deb12u1", "2024b-0+deb12u1", "256 kB", "bookworm-updates"],
          ["vim-tiny", "2:9.0.1378-2", "2:9.0.1378-2+deb12u1", "722 kB", "bookworm"]])

add(id="c32_table_gtk_list_dark_13px", kind="table", renderer="gtk3-yad", font="Cantarell", pt=10,
    palette="adwaita-dark", dark=True, table_style="gtk_treeview", width=600, height=190,
    tags=["list-view", "grid", "dark", "empty-cell", "sizes"], align="llllrl",
    header=["Device", "Mount point", "Type", "Size", "Used", "Label"],
    rows=[["/dev/nvme0n1p1", "/boot/efi", "vfat", "512 MB", "6%", ""],
          ["/dev/nvme0n1p2", "/", "ext4", "98 GB", "61%", "system"],
          ["/dev/nvme0n1p3", "", "swap", "16 GB", "", ""],
          ["/dev/nvme0n1p4", "/home", "ext4", "817 GB", "74%", "home"],
          ["/dev/sda1", "/mnt/photos", "btrfs", "3.6 TB", "48%", "archive"]])

# Lists set with a bullet character (checks the reading of bullets tuned on the native tuning set).
add(id="c33_prose_bullets_writer_sans_13px_2x", kind="prose", renderer="lo-pdftocairo",
    font="DejaVu Sans", pt=10, scale=2, palette="paper", tags=["document", "bullets", "hidpi"],
    blocks=[("h", "Room booking rules"),
            ("p", ["\u2022 Book at most two weeks ahead and no more than four hours a day.",
                   "\u2022 Cancel before 10:00 if you no longer need the room.",
                   "\u2022 Leave the whiteboard clean; markers are in the top drawer."])])

add(id="c34_prose_bullets_qt_light_13px", kind="prose", renderer="qt6", font="Liberation Sans", px=13,
    palette="qt-white", colors=dict(window="#ffffff", base="#ffffff", text="#202020"),
    tags=["notice", "bullets", "separators"], text=src('''
Weekly digest \u2022 12 December \u2022 3 new items
\u2022 The canteen opens at 11:30 from Monday.
\u2022 Parking level -2 is closed for cleaning on Wednesday.
\u2022 The quiz night moved to Thursday, 18:00, room 2.07.
'''))

add(id="c35_ui_gtk_dark_13px_bullets", kind="ui", renderer="gtk3-yad", font="Noto Sans", pt=10,
    palette="adwaita-dark", dark=True, tags=["dialog", "bullets"], width=480,
    yad=["--text=<b>Restore from backup?</b>\n"
         "\u2022 Files changed since 9 December are replaced.\n"
         "\u2022 Your settings are kept.",
         "--button=Cancel:1", "--button=Restore:0"],
    lines=["Restore from backup?", "\u2022 Files changed since 9 December are replaced.",
           "\u2022 Your settings are kept.", "Cancel Restore"])

# Box-drawing characters (checks the reading of them tuned on the native tuning set).
add(id="c36_lsblk_xterm_light_12px", kind="code", renderer="xterm-xft", lang="shell",
    font="Liberation Mono", px=12, palette="xterm-light", bg="#ffffff", fg="#1e1e1e",
    prompt="ana@nas:~$ ", command="lsblk -o NAME,SIZE,TYPE,MOUNTPOINT", final_prompt=True,
    tags=["prompt", "box-drawing", "aligned-spaces"], text=src('''
NAME          SIZE TYPE MOUNTPOINT
sda           3.6T disk
\u2514\u2500sda1        3.6T part /srv/media
nvme0n1     476.9G disk
\u251c\u2500nvme0n1p1   512M part /boot/efi
\u251c\u2500nvme0n1p2  15.3G part [SWAP]
\u2514\u2500nvme0n1p3 461.1G part /
'''))

add(id="c37_tree_xterm_9x15_dark", kind="code", renderer="xterm-core", lang="shell",
    font="9x15", px=15, palette="xterm-grey-dark", bg="#1c1c1c", fg="#c8c8c8",
    prompt="$ ", command="tree -d src", final_prompt=True, tags=["prompt", "box-drawing", "bitmap-font", "dark"],
    text=src('''
src
\u251c\u2500\u2500 api
\u2502   \u251c\u2500\u2500 handlers
\u2502   \u2514\u2500\u2500 models
\u251c\u2500\u2500 jobs
\u2514\u2500\u2500 web
    \u2514\u2500\u2500 templates

7 directories
'''))

add(id="c38_tree_qt_light_13px", kind="code", renderer="qt6", lang="shell", font="Noto Sans Mono", px=13,
    palette="qt-white", colors=dict(window="#ffffff", base="#ffffff", text="#202020"),
    tags=["box-drawing", "editor"], text=src('''
project/
\u251c\u2500\u2500 README.md
\u251c\u2500\u2500 pyproject.toml
\u251c\u2500\u2500 src/
\u2502   \u2514\u2500\u2500 ledger/
\u2502       \u251c\u2500\u2500 __init__.py
\u2502       \u2514\u2500\u2500 cli.py
\u2514\u2500\u2500 tests/
    \u2514\u2500\u2500 test_cli.py
'''))
