// RowsheetObject: the rowsheet engine's object model. A rowsheet holds its settings, its table
// (columns in order and the table's own attributes: the SELECT text, the update table ...), its
// four bands (header, detail, summary, footer) and its objects in z-order, back to front, each
// of one of eight kinds with its attributes by name. Names of objects, columns and attributes
// compare without regard to case; objects are found through a name index.
//
// Ownership: counted. Whoever makes one (FromSyntax, Empty) holds one reference; a window
// showing it and every other holder take their own and release it when done. The object owns
// its attributes; statements the engine does not know are kept and written back after its own.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qxrse/rowsheet_attributes.h"
#include "platform/qxrse/rowsheet_name_index.h"
#include "platform/qxrse/rowsheet_syntax.h"

namespace qxrse {

// The object kinds in the reader's numbering (bitmap 0 ... text 7).
inline constexpr std::array<std::string_view, 8> kObjectKinds = {
    "bitmap", "column", "compute", "ellipse", "line", "rectangle", "roundrectangle", "text"};
// Bands in order; a band's code is its place plus 1.
inline constexpr std::array<std::string_view, 4> kBandNames = {"header", "detail", "summary", "footer"};

// The kind's number, -1 for a word that names no kind.
int ObjectKindOf(std::string_view word);
// The band's place, -1 for a word that names no band.
int BandOf(std::string_view word);

struct FormItem {
    int kind = 0;
    Attributes attributes;  // name and band among them

    std::string Name() const;
    std::string_view NameView() const;  // valid while its attributes are unchanged
    int Band() const;  // its place in kBandNames
};

class RowsheetObject {
public:
    // A new object from syntax text, one reference for the caller; null with the fault in error.
    static RowsheetObject* FromSyntax(std::string_view text, std::string& error);
    // A new object with the default bands and nothing else, one reference for the caller.
    static RowsheetObject* Empty();

    void AddRef() { ++references_; }
    void Release();

    // The syntax in its one written order, each line ending CR LF.
    std::string Syntax() const;

    Attributes settings;
    Attributes tableAttributes;        // the table's own (retrieve, update ...), not its columns
    std::vector<Attributes> columns;   // the table's columns in order
    std::array<Attributes, 4> bands;
    bool syntaxModified = false;

    const std::vector<std::unique_ptr<FormItem>>& Objects() const { return objects_; }
    FormItem* Find(std::string_view name) const;
    // Adds the object in front of the others; false when its name is taken or missing.
    bool Add(std::unique_ptr<FormItem> item);
    bool Destroy(std::string_view name);
    // Gives the object a new name, which the caller has checked is free; it keeps its place.
    void Rename(FormItem& item, Value name);
    // Moves the object to the front (true) or the back of the z-order; false when unknown.
    bool MoveInZOrder(std::string_view name, bool toFront);

    // The table column a column object shows (by id=N, else by name); null when none.
    Attributes* ColumnOf(const FormItem& item);
    // The table column of the name; null when none.
    Attributes* TableColumn(std::string_view name);
    // Replaces the table's columns and attributes from a table statement's items: column objects
    // whose column is gone are destroyed, the others follow their column by name.
    void ReplaceTable(const std::vector<Item>& items);
    // Reads a statement into the model; false with the fault in error.
    bool TakeStatement(Statement statement, std::string& error);

private:
    RowsheetObject() = default;
    void SetColumnsAndAttributes(const std::vector<Item>& items);

    int references_ = 1;
    std::vector<std::unique_ptr<FormItem>> objects_;
    NameIndex byName_;
    std::vector<Statement> otherStatements_;
};

// Why a statement's items cannot be placed ("KEYWORD: VALUE is no attribute …"), or empty when
// every value names its attribute; a table's column lists are looked into too.
std::string UnplacedValueFault(const std::string& keyword, const std::vector<Item>& items);

}  // namespace qxrse
