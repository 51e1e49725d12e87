global type w_qxstyle_freeform from window
end type
type rs_freeform from rowsheet within w_qxstyle_freeform
end type
global type w_qxstyle_freeform from window
integer Width = 2400
integer Height = 1600
string Title = "Free Form"
rs_freeform rs_freeform
end type
global w_qxstyle_freeform w_qxstyle_freeform
on w_qxstyle_freeform.create
this.rs_freeform=create rs_freeform
this.Control[]={this.rs_freeform}
end on
on w_qxstyle_freeform.destroy
destroy(this.rs_freeform)
end on
type rs_freeform from rowsheet within w_qxstyle_freeform
integer X = 0
integer Y = 0
integer Width = 2300
integer Height = 1400
end type
