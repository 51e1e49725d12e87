# Sourced by the script sessions; each function prints session steps the caller writes into its
# session, in the library the session has open.
# button_window_steps: a new window with a command button cb_1 whose clicked script, shown, is
# "beep(1)".
button_window_steps() {
    cat <<'STEPS'
new window
click 300 300
command "Insert>Control>CommandButton"
click 40 40
script @cb_1 clicked
type "beep(1)"
STEPS
}

# inherited_window_steps: that window saved as w_base and closed, a new window inherited from
# it, and the descendant's cb_1 clicked script shown.
inherited_window_steps() {
    button_window_steps
    cat <<'STEPS'
saveas w_base
close
inherit window w_base
script @cb_1 clicked
STEPS
}
