# Sourced by the graph sessions. graph_window_source FILE LINE… writes FILE, the source of the
# window w_g holding the bar graph gr_1 titled "Sales", with CR LF line ends; the graph's create
# event makes its display attributes and axes and ends with the LINEs given (the graph's own
# settings).
graph_window_source() {
    file=$1
    shift
    printf '%s\r\n' 'global type w_g from window' 'end type' 'type gr_1 from graph within w_g' 'end type' \
        'global type w_g from window' 'integer Width = 2493' 'integer Height = 1408' 'gr_1 gr_1' 'end type' 'global w_g w_g' \
        'on w_g.create' 'this.gr_1=create gr_1' 'this.Control[]={this.gr_1}' 'end on' 'on w_g.destroy' 'destroy(this.gr_1)' 'end on' \
        'type gr_1 from graph within w_g' 'integer X = 100' 'integer Y = 100' 'integer Width = 700' 'integer Height = 500' \
        'grgraphtype GraphType = bargraph!' 'string Title = "Sales"' 'end type' \
        'on gr_1.create' 'TitleDispAttr = create grDispAttr' 'LegendDispAttr = create grDispAttr' 'PieDispAttr = create grDispAttr' \
        'Series = create grAxis' 'Series.DispAttr = create grDispAttr' 'Series.LabelDispAttr = create grDispAttr' \
        'Category = create grAxis' 'Category.DispAttr = create grDispAttr' 'Category.LabelDispAttr = create grDispAttr' \
        'Values = create grAxis' 'Values.DispAttr = create grDispAttr' 'Values.LabelDispAttr = create grDispAttr' \
        "$@" 'end on' > "$file"
}
