global type w_qxstyle_mst_det_12many from window
end type
type rs_master_12many from rowsheet within w_qxstyle_mst_det_12many
end type
type rs_detail_12many from rowsheet within w_qxstyle_mst_det_12many
end type
global type w_qxstyle_mst_det_12many from window
integer Width = 2400
integer Height = 1600
string Title = "Master/Detail One-To-Many"
rs_master_12many rs_master_12many
rs_detail_12many rs_detail_12many
end type
global w_qxstyle_mst_det_12many w_qxstyle_mst_det_12many
on w_qxstyle_mst_det_12many.create
this.rs_master_12many=create rs_master_12many
this.rs_detail_12many=create rs_detail_12many
this.Control[]={this.rs_master_12many,&
this.rs_detail_12many}
end on
on w_qxstyle_mst_det_12many.destroy
destroy(this.rs_master_12many)
destroy(this.rs_detail_12many)
end on
type rs_master_12many from rowsheet within w_qxstyle_mst_det_12many
integer X = 0
integer Y = 0
integer Width = 2300
integer Height = 640
end type
type rs_detail_12many from rowsheet within w_qxstyle_mst_det_12many
integer X = 0
integer Y = 700
integer Width = 2300
integer Height = 700
end type
