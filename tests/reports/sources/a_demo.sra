global type a_demo from application
end type
type s_pair from structure within a_demo
long first
long second
end type
global transaction sqlca
global dynamicdescriptionarea sqlda
global dynamicstagingarea sqlsa
global error error
global message message

global variables
integer gi_runs
end variables

global type a_demo from application
end type
global a_demo a_demo

type prototypes
function long GetTickCount () library "kernel32.dll"
end prototypes

public subroutine of_start ();gi_runs = gi_runs + 1
end subroutine

on a_demo.create
appname="a_demo"
message=create message
sqlca=create transaction
sqlda=create dynamicdescriptionarea
sqlsa=create dynamicstagingarea
error=create error
end on
on a_demo.destroy
destroy(sqlca)
destroy(sqlda)
destroy(sqlsa)
destroy(error)
destroy(message)
end on
event open;open(w_orders)
open(w_missing)
f_total(1, "x")
end event
