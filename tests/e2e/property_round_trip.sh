#!/bin/sh
# Every control kind that Insert > Control places, its ordinary properties set through the
# property list as a person sets them (a text typed, a number typed, a check box clicked, a
# value picked from a drop-down list), with the list's own entries where the kind has them
# (Accelerator, the Items grid of the picture lists and the list view), saved as, closed and reopened: the reopened control shows
# the values set, `dump controls` and `dump properties` print what they printed before the save,
# and a second save (after a change that was undone) stores the same text byte for byte.
# A value the member's type does not take is refused with a message naming it, and nothing
# changes. The OLE and user object controls, which a dialog chooses first, have their own
# sessions (ole_control_session.sh, user_object_control_session.sh).
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"

# KIND NAME LISTED AIM SETTINGS: LISTED says whether `dump controls` lists the kind (the drawn
# shapes have no window of their own); AIM is where the reopened control is clicked to select
# it: @ for its centre, or X,Y in the layout view (a tab's centre is its page's); each setting
# is PROPERTY=VALUE, a value without spaces.
while read -r kind name listed aim settings; do
    window="w_$name"
    {
        printf 'library rt.qxl\nnew window\ncommand "Insert>Control>%s"\nclick 40 40\n' "$kind"
        for setting in $settings; do printf 'property %s "%s"\n' "${setting%%=*}" "${setting#*=}"; done
        [ "$listed" = yes ] && printf 'dump controls\n'
        printf 'dump properties\nsaveas %s "round trip"\nclose\n' "$window"
    } > first.qxs
    {
        printf 'library rt.qxl\nopen window %s\n' "$window"
        if [ "$aim" = @ ]; then printf 'click @%s\n' "$name"; else printf 'click %s %s\n' "${aim%,*}" "${aim#*,}"; fi
        [ "$listed" = yes ] && printf 'dump controls\n'
        printf 'dump properties\n'
        for setting in $settings; do printf 'expect property %s "%s"\n' "${setting%%=*}" "${setting#*=}"; done
        printf 'property Tag "changed"\ncommand "Edit>Undo"\nsave\nclose\n'
    } > second.qxs
    "$host" run first.qxs --module "$module" > first.out || { echo "$kind:"; cat first.out; exit 1; }
    "$host" library export rt.qxl "$window.srw" > first.srw
    "$host" run second.qxs --module "$module" > second.out || { echo "$kind:"; cat second.out; exit 1; }
    "$host" library export rt.qxl "$window.srw" > second.srw
    # What the dumps printed, the painted window's name standing where the untitled one stood.
    sed -n '/^> dump controls$/,/^> saveas/p' first.out | sed '1d;$d;s/(Untitled)$/'"$window"'/' > before.txt
    sed -n '/^> dump controls$/,/^> expect property/p' second.out | sed '1d;$d' > after.txt
    if [ "$listed" = no ]; then
        sed -n '/^> dump properties$/,/^> saveas/p' first.out | sed '1d;$d' > before.txt
        sed -n '/^> dump properties$/,/^> expect property/p' second.out | sed '1d;$d' > after.txt
    fi
    grep -q "= $name$" before.txt || { echo "$kind: the dumps show no $name"; cat before.txt; exit 1; }
    diff before.txt after.txt || { echo "$kind: the reopened control differs"; exit 1; }
    cmp first.srw second.srw || { echo "$kind: the second save stored another text"; diff first.srw second.srw; exit 1; }
done <<'KINDS'
CommandButton cb_1 yes @ Text=Go Width=500 Cancel=true FontFamily=roman! Default=true
PictureButton pb_1 yes @ Text=Go Height=150 OriginalSize=true HTextAlign=left!
CheckBox cbx_1 yes @ Text=Agree X=200 Checked=true BorderStyle=raised!
RadioButton rb_1 yes @ Text=One Height=90 LeftText=true BorderStyle=boxed!
StaticText st_1 yes @ Text=Label Width=600 Border=true Alignment=center!
StaticHyperLink shl_1 yes @ URL=http://example.org TextColor=255 Border=true Alignment=right!
Picture p_1 yes @ HintletText=Logo Width=200 Invert=true BorderStyle=raised!
PictureHyperLink phl_1 yes @ URL=http://example.org Y=300 Border=true BorderStyle=shadowed!
GroupBox gb_1 yes @ Text=Group Width=700 Enabled=false BorderStyle=raised!
Line ln_1 no @ Tag=rule LineStyle=dash! LineThickness=8
Oval ov_1 no @ Tag=ring Width=300 FillPattern=diamond!
Rectangle r_1 no @ Tag=box Height=200 LineStyle=dot!
RoundRectangle rr_1 no @ Tag=card Width=260 FillPattern=square!
SingleLineEdit sle_1 yes @ Text=abc Limit=20 Password=true TextCase=upper! Accelerator=S
EditMask em_1 yes @ Text=123 Width=600 Spin=true Alignment=center! Accelerator=e
MultiLineEdit mle_1 yes @ Text=Notes Limit=100 VScrollBar=true Alignment=right! Accelerator=M
RichTextEdit rte_1 yes @ DocumentName=letter LeftMargin=10 RulerBar=true BorderStyle=raised!
HScrollBar hsb_1 yes @ Tag=across MaxPosition=200 StdHeight=false
VScrollBar vsb_1 yes @ Tag=down Position=5 StdWidth=false
HTrackBar htb_1 yes @ Tag=level TickFrequency=5 Slider=false TickMarks=tickstop!
VTrackBar vtb_1 yes @ Tag=level LineSize=2 Slider=false TickMarks=ticksboth!
HProgressBar hpb_1 yes @ Tag=done Position=30 SmoothScroll=true
VProgressBar vpb_1 yes @ Tag=done MaxPosition=50 SmoothScroll=true
DropDownListBox ddlb_1 yes @ Tag=pick Limit=10 AllowEdit=true BorderStyle=raised! Accelerator=D
DropDownPictureListBox ddplb_1 yes @ Tag=pick PictureWidth=16 AllowEdit=true BorderStyle=boxed! Accelerator=q Items=alpha|2|beta|1
ListBox lb_1 yes @ Tag=items Width=600 MultiSelect=true BorderStyle=raised! Accelerator=R
PictureListBox plb_1 yes @ Tag=items PictureHeight=16 MultiSelect=true BorderStyle=boxed! Accelerator=p Items=alpha|2|beta|1|gamma|3
ListView lv_1 yes @ Tag=files LargePictureWidth=32 Gridlines=true View=listviewreport! Accelerator=V Items=one|1|two|2
TreeView tv_1 yes @ Tag=tree Indent=12 HasLines=false SortType=ascending! Accelerator=t
Tab tab_1 yes 50,45 Tag=pages Width=1200 Multiline=true TabPosition=tabsonbottom!
RowSheet rs_1 yes @ Tag=sheet Width=700 TitleBar=true BorderStyle=raised!
Graph gr_1 yes @ Tag=chart Height=600 FocusRectangle=true GraphType=piegraph!
KINDS

# A value the type does not take: a message names it, and the control keeps its value.
cat > refused.qxs <<'SESSION'
library refused.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
property Width "abc"
SESSION
code=0
"$host" run refused.qxs --module "$module" > refused.out 2> refused.err || code=$?
[ "$code" -eq 1 ] || { echo "exit $code"; cat refused.out; exit 1; }
grep -qx 'modal: "Properties": "\\"abc\\" is not a valid value for Width (integer)." -> ok' refused.out || { cat refused.out; exit 1; }
grep -qxF 'refused.qxs:5: property: "abc" was not taken for Width; it shows "450", and the message said "\"abc\" is not a valid value for Width (integer)."' refused.err || { cat refused.err; exit 1; }
echo "property round trip: ok"
