// The server's document class "QX Note": a text, drawn as it stands; it holds contents once
// its text is not empty. Not a control: it is embedded in an OLE container control.
#pragma once

#include "platform/ole/ole_server.h"

class CQXOLE_NoteObject : public CQXOLE_PropertyObject {
public:
    CQXOLE_NoteObject();
    void Draw(HDC dc, const RECT& rect, bool asIcon) override;
    bool HasContents() const override { return !Value("Text").empty(); }

protected:
    UINT EditDialog() const override;
};
