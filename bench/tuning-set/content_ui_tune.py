"""Content of the UI-TUNE evaluation set: browser-drawn dialogs and forms only.

Buttons (plain and primary), drop-downs with their arrows, text fields, check boxes and radio
buttons in the fonts and themes of the other browser-drawn sets, 12-15 px, 1x and 2x, for tuning
the reading of widgets' rims and marks. Rendered by gen_eval.py with bench/tuning-set/gen_eval.patch
applied (python3 gen_eval.py --set ui_tune --out DIR); every text here is exactly the ground truth.
"""

ITEMS = []


def add(**kw):
    ITEMS.append(kw)


add(id="u01_ui_gnome_13px_discard", style="ui", theme="gnome", font="Cantarell", px=13,
    tags=["dialog", "buttons"], min_width_em=22, rows=[
        [("title", "Discard unsaved changes?")],
        [("muted", "Your edits to the invoice template will be lost.")],
        [("sep",)],
        [("button", "Keep Editing"), ("primary", "Discard")],
    ])

add(id="u02_ui_light_13px_printer", style="ui", theme="light", font="Liberation Sans", px=13,
    tags=["form", "selects", "buttons"], min_width_em=24, rows=[
        [("title", "Print")],
        [("label", "Printer"), ("select", "Office Laser 2")],
        [("label", "Pages"), ("select", "All")],
        [("label", "Copies"), ("input", "2")],
        [("check", "Print on both sides", True)],
        [("sep",)],
        [("button", "Cancel"), ("primary", "Print")],
    ])

add(id="u03_ui_dark_13px_export", style="ui", theme="adwaita_dark", font="Noto Sans", px=13,
    tags=["form", "selects", "buttons", "dark"], min_width_em=24, rows=[
        [("title", "Export Photos")],
        [("label", "Format"), ("select", "JPEG")],
        [("label", "Quality"), ("select", "High (90%)")],
        [("label", "Folder"), ("input", "~/Pictures/Export")],
        [("check", "Keep original file names", False)],
        [("sep",)],
        [("button", "Cancel"), ("primary", "Export")],
    ])

add(id="u04_ui_paper_12px_reminder", style="ui", theme="paper", font="DejaVu Sans", px=12,
    tags=["form", "selects", "radio", "small"], min_width_em=22, rows=[
        [("title", "New Reminder")],
        [("label", "Title"), ("input", "Renew passport")],
        [("label", "Repeat"), ("select", "Every year")],
        [("radio", "Notify by e-mail", True)],
        [("radio", "Notify on this device", False)],
        [("sep",)],
        [("button", "Close"), ("primary", "Save")],
    ])

add(id="u05_ui_light_14px_2x_wifi", style="ui", theme="light", font="Noto Sans", px=14, scale=2,
    tags=["form", "selects", "hidpi", "buttons"], min_width_em=22, rows=[
        [("title", "Join Network")],
        [("label", "Network name"), ("input", "Harbour Cafe")],
        [("label", "Security"), ("select", "WPA2 Personal")],
        [("label", "Password"), ("input", "tide-lantern-42")],
        [("sep",)],
        [("button", "Cancel"), ("primary", "Connect")],
    ])

add(id="u06_ui_gnome_12px_rename", style="ui", theme="gnome", font="Noto Sans", px=12,
    tags=["dialog", "input", "buttons", "small"], min_width_em=20, rows=[
        [("title", "Rename Folder")],
        [("input", "Tax returns 2024")],
        [("sep",)],
        [("button", "Cancel"), ("primary", "Rename")],
    ])

add(id="u07_ui_dark_14px_language", style="ui", theme="dark", font="DejaVu Sans", px=14,
    tags=["settings", "selects", "dark"], min_width_em=24, rows=[
        [("title", "Region & Language")],
        [("label", "Language"), ("select", "Deutsch (Schweiz)")],
        [("label", "Formats"), ("select", "United Kingdom")],
        [("label", "Input source"), ("select", "English (US)")],
        [("check", "Use 24-hour time", True)],
    ])

add(id="u08_ui_light_15px_backup", style="ui", theme="light", font="Carlito", px=15,
    tags=["settings", "selects", "buttons"], min_width_em=24, rows=[
        [("title", "Backups")],
        [("label", "Back up every"), ("select", "Week")],
        [("label", "Keep"), ("select", "At least six months")],
        [("check", "Back up automatically", True)],
        [("sep",)],
        [("button", "Restore..."), ("button", "Cancel"), ("primary", "Back Up Now")],
    ])

add(id="u09_ui_paper_13px_2x_share", style="ui", theme="paper", font="Liberation Sans", px=13,
    scale=2, tags=["dialog", "buttons", "hidpi", "email"], min_width_em=24, rows=[
        [("title", "Share Document")],
        [("label", "Invite"), ("input", "noor.haddad@example.net")],
        [("label", "Permission"), ("select", "Can comment")],
        [("check", "Notify people", True)],
        [("sep",)],
        [("button", "Copy Link"), ("button", "Cancel"), ("primary", "Send")],
    ])

add(id="u10_ui_adwaita_dark_12px_font", style="ui", theme="adwaita_dark", font="Cantarell",
    px=12, tags=["settings", "selects", "dark", "small"], min_width_em=22, rows=[
        [("title", "Appearance")],
        [("label", "Interface font"), ("select", "Cantarell 11")],
        [("label", "Scaling"), ("select", "125%")],
        [("radio", "Light style", False)],
        [("radio", "Dark style", True)],
        [("sep",)],
        [("button", "Reset"), ("primary", "Apply")],
    ])
