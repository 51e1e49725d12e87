// The context record belongs to the host (platform/host/context_record.h), which is built on
// the run-time library; the run-time library only passes the record through, so it knows the
// name alone. Code that reads the record's fields includes the host's header.
#pragma once

struct ContextRecord;
