global type w_qxstyle_mst_det_many21 from window
end type
type rs_master_many21 from rowsheet within w_qxstyle_mst_det_many21
end type
type rs_detail_many21 from rowsheet within w_qxstyle_mst_det_many21
end type
global type w_qxstyle_mst_det_many21 from window
integer Width = 2400
integer Height = 1600
string Title = "Master/Detail Many-To-One"
rs_master_many21 rs_master_many21
rs_detail_many21 rs_detail_many21
end type
global w_qxstyle_mst_det_many21 w_qxstyle_mst_det_many21
on w_qxstyle_mst_det_many21.create
this.rs_master_many21=create rs_master_many21
this.rs_detail_many21=create rs_detail_many21
this.Control[]={this.rs_master_many21,&
this.rs_detail_many21}
end on
on w_qxstyle_mst_det_many21.destroy
destroy(this.rs_master_many21)
destroy(this.rs_detail_many21)
end on
type rs_master_many21 from rowsheet within w_qxstyle_mst_det_many21
integer X = 0
integer Y = 0
integer Width = 2300
integer Height = 640
end type
type rs_detail_many21 from rowsheet within w_qxstyle_mst_det_many21
integer X = 0
integer Y = 700
integer Width = 2300
integer Height = 700
end type
