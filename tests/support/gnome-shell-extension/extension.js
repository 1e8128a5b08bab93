// Tells Morvale's end-to-end tests, over the session bus, which windows GNOME Shell has mapped and
// which one has the keyboard focus: GNOME 43 lets no other program ask.
//   gdbus call --session --dest app.morvale.TestShell --object-path /app/morvale/TestShell \
//       --method app.morvale.TestShell.Windows
// answers one "TITLE\tfocused" or "TITLE\t-" per window; Activate(TITLE) gives the first window of that
// title the focus, as a click on it would, and answers whether there was one; Modal() answers whether
// a dialog of the shell's own (a portal's question) holds the keyboard. With several monitors,
// MoveToMonitor(TITLE, N) puts the first window of that title on monitor N, and ActivateOnMonitor(TITLE,
// N) gives the focus to the window of that title on monitor N; Monitors(TITLE) answers the monitors
// that windows of that title fill exactly, FocusedMonitor() the monitor of the focused window (-1 for
// none). Screenshot(PATH) writes the whole desktop as a PNG, as GNOME's screenshot portal takes it.
const { Gio, Shell } = imports.gi;
const Main = imports.ui.main;

const kInterface = `<node><interface name="app.morvale.TestShell">
  <method name="Windows"><arg type="as" direction="out" name="windows"/></method>
  <method name="Activate"><arg type="s" direction="in" name="title"/><arg type="b" direction="out" name="found"/></method>
  <method name="MoveToMonitor"><arg type="s" direction="in" name="title"/><arg type="i" direction="in" name="monitor"/><arg type="b" direction="out" name="found"/></method>
  <method name="ActivateOnMonitor"><arg type="s" direction="in" name="title"/><arg type="i" direction="in" name="monitor"/><arg type="b" direction="out" name="found"/></method>
  <method name="Monitors"><arg type="s" direction="in" name="title"/><arg type="ai" direction="out" name="monitors"/></method>
  <method name="FocusedMonitor"><arg type="i" direction="out" name="monitor"/></method>
  <method name="Screenshot"><arg type="s" direction="in" name="path"/></method>
  <method name="Modal"><arg type="b" direction="out" name="modal"/></method>
</interface></node>`;

class Extension {
    enable() {
        // GNOME starts in the overview, which takes the keys typed; a test starts on the desktop.
        if (Main.layoutManager._startingUp)
            this._started = Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
        else
            Main.overview.hide();
        this._object = Gio.DBusExportedObject.wrapJSObject(kInterface, this);
        this._object.export(Gio.DBus.session, '/app/morvale/TestShell');
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, 'app.morvale.TestShell',
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        if (this._started)
            Main.layoutManager.disconnect(this._started);
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._object = null;
    }

    Windows() {
        const focused = global.display.focus_window;
        return this._windows().map(window => `${window.get_title()}\t${window === focused ? 'focused' : '-'}`);
    }

    Activate(title) {
        const window = this._windows().find(w => w.get_title() === title);
        if (window)
            window.activate(global.get_current_time());
        return window !== undefined;
    }

    MoveToMonitor(title, monitor) {
        const window = this._windows().find(w => w.get_title() === title);
        if (window)
            window.move_to_monitor(monitor);
        return window !== undefined;
    }

    ActivateOnMonitor(title, monitor) {
        const window = this._windows().find(w => w.get_title() === title && w.get_monitor() === monitor);
        if (window)
            window.activate(global.get_current_time());
        return window !== undefined;
    }

    Monitors(title) {
        const fills = window => {
            const frame = window.get_frame_rect();
            const monitor = global.display.get_monitor_geometry(window.get_monitor());
            return frame.x === monitor.x && frame.y === monitor.y && frame.width === monitor.width &&
                frame.height === monitor.height;
        };
        return this._windows().filter(w => w.get_title() === title && fills(w)).map(w => w.get_monitor()).sort();
    }

    FocusedMonitor() {
        const focused = global.display.focus_window;
        return focused ? focused.get_monitor() : -1;
    }

    ScreenshotAsync([path], invocation) {
        const stream = Gio.File.new_for_path(path).replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (shooter, result) => {
            try {
                shooter.screenshot_finish(result);
                stream.close(null);
                invocation.return_value(null);
            } catch (e) {
                invocation.return_error_literal(Gio.DBusError, Gio.DBusError.FAILED, `${e}`);
            }
        });
    }

    Modal() {
        return Main.modalCount > 0;
    }

    _windows() {
        return global.get_window_actors().map(actor => actor.meta_window).filter(window => !window.minimized);
    }
}

function init() {
    return new Extension();
}
