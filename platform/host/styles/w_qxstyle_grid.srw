global type w_qxstyle_grid from window
end type
type rs_grid from rowsheet within w_qxstyle_grid
end type
global type w_qxstyle_grid from window
integer Width = 2400
integer Height = 1600
string Title = "Grid"
rs_grid rs_grid
end type
global w_qxstyle_grid w_qxstyle_grid
on w_qxstyle_grid.create
this.rs_grid=create rs_grid
this.Control[]={this.rs_grid}
end on
on w_qxstyle_grid.destroy
destroy(this.rs_grid)
end on
type rs_grid from rowsheet within w_qxstyle_grid
integer X = 0
integer Y = 0
integer Width = 2300
integer Height = 1400
end type
