#!/bin/sh
# A graph user object holding a transaction as its non-visual object keeps it through an open,
# a change of its title and a save: the graph's create and destroy events, which the graph
# writes itself, make and destroy the transaction beside the graph's sub-objects, and the text
# stored is the imported one with the new title.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
graph() {  # the title
    printf '%s\r\n' 'global type u_gnv from graph' 'end type' 'type n_tr from transaction within u_gnv' 'end type' \
        'global type u_gnv from graph' 'integer Width = 743' 'integer Height = 584' "string Title = \"$1\"" 'n_tr n_tr' \
        'end type' 'global u_gnv u_gnv' \
        'on u_gnv.create' 'TitleDispAttr = create grDispAttr' 'LegendDispAttr = create grDispAttr' \
        'PieDispAttr = create grDispAttr' 'Series = create grAxis' 'Series.DispAttr = create grDispAttr' \
        'Series.LabelDispAttr = create grDispAttr' 'Category = create grAxis' 'Category.DispAttr = create grDispAttr' \
        'Category.LabelDispAttr = create grDispAttr' 'Values = create grAxis' 'Values.DispAttr = create grDispAttr' \
        'Values.LabelDispAttr = create grDispAttr' 'this.n_tr=create n_tr' 'end on' \
        'on u_gnv.destroy' 'destroy TitleDispAttr' 'destroy LegendDispAttr' 'destroy PieDispAttr' 'destroy Series.DispAttr' \
        'destroy Series.LabelDispAttr' 'destroy Series' 'destroy Category.DispAttr' 'destroy Category.LabelDispAttr' \
        'destroy Category' 'destroy Values.DispAttr' 'destroy Values.LabelDispAttr' 'destroy Values' 'destroy(this.n_tr)' \
        'end on' \
        'type n_tr from transaction within u_gnv descriptor "qx_nvo" = "true" ' 'end type' \
        'on n_tr.create' 'call super::create' 'TriggerEvent( this, "constructor" )' 'end on' \
        'on n_tr.destroy' 'TriggerEvent( this, "destructor" )' 'call super::destroy' 'end on'
}
graph Sales > u_gnv.sru
graph Costs > expected.sru
"$host" library create g.qxl > /dev/null
"$host" library import g.qxl u_gnv.sru u_gnv.sru > /dev/null
printf 'library g.qxl\nopen userobject u_gnv\nproperty Title "Costs"\nsave\nclose\n' > retitle.qxs
run_session retitle.qxs retitle.out
"$host" library export g.qxl u_gnv.sru > stored.sru
cmp expected.sru stored.sru || { diff expected.sru stored.sru; exit 1; }
echo "graph user object session: ok"
