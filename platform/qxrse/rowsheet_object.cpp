/*
 * Holds the rowsheet model: settings, table columns, bands, and the objects in their stacking
 * order. FromSyntax reads text into it statement by statement and Syntax writes it back in a fixed
 * order. The vector owns the objects while byName_ points at them, so adding, destroying and
 * renaming must change both together. Column objects are tied to table columns by position or by
 * name, and ReplaceTable mends those ties when the table changes.
 */
#include "platform/qxrse/rowsheet_object.h"

#include <algorithm>
#include <charconv>

namespace qxrse {

namespace {

struct DefaultBand {
    const char* height;
    const char* color;
};
// Empty reads one entry per band by index, so a further band needs an entry here.
constexpr DefaultBand kDefaultBands[] = {{"16", "16777215"}, {"20", "16777215"}, {"0", "16777215"}, {"0", "16777215"}};

// Names in the given order come first and the rest follow as stored, so an attribute the order
// does not list is still written.
template <size_t N>
void WriteOrdered(const Attributes& attributes, const std::string_view (&order)[N], std::string& out) {
    std::vector<Item> items = attributes.Items(), ordered;
    for (std::string_view name : order)
        if (const Value* value = FindItem(items, name)) ordered.push_back({std::string(name), *value});
    for (Item& item : items)
        if (std::none_of(std::begin(order), std::end(order), [&](std::string_view name) { return SameName(name, item.name); }))
            ordered.push_back(std::move(item));
    WriteItems(ordered, out);
}

template <size_t N>
void WriteStatement(std::string_view keyword, const Attributes& attributes, const std::string_view (&order)[N], std::string& out) {
    out.append(keyword).append("(");
    WriteOrdered(attributes, order, out);
    out.append(")\r\n");
}

// Gives 0 when no number can be read or it does not fit; ColumnOf takes 0 as no column.
int WholeNumber(std::string_view text) {
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

int ObjectKindOf(std::string_view word) {
    for (size_t i = 0; i < kObjectKinds.size(); ++i)
        if (SameName(kObjectKinds[i], word)) return int(i);
    return -1;
}

// The result indexes both bands and kBandNames; -1 means no band.
int BandOf(std::string_view word) {
    for (size_t i = 0; i < kBandNames.size(); ++i)
        if (SameName(kBandNames[i], word)) return int(i);
    return -1;
}

std::string FormItem::Name() const { return std::string(NameView()); }

// The view points into the stored name and is good until that attribute is set or the item goes.
std::string_view FormItem::NameView() const { return attributes.TextOf("name"); }

int FormItem::Band() const { return BandOf(attributes.TextOf("band")); }

// The caller takes over a new object, whose bands already have a height and a color.
RowsheetObject* RowsheetObject::Empty() {
    auto* object = new RowsheetObject;
    for (size_t i = 0; i < object->bands.size(); ++i)
        object->bands[i] = {{"height", Value::Bare(kDefaultBands[i].height)}, {"color", Value::Quoted(kDefaultBands[i].color)}};
    return object;
}

RowsheetObject* RowsheetObject::FromSyntax(std::string_view text, std::string& error) {
    // Each statement goes into the model as it is read, while its items are still in the cache.
    // A fault of the model stops the taking but not the reading: a fault of the text, wherever
    // it is, is the one told.
    std::unique_ptr<RowsheetObject> object(Empty());
    std::string modelFault;
    auto take = [&](Statement& statement) {
        if (!modelFault.empty()) return;
        // Copied first, because the statement is moved away before a fault needs its place.
        const size_t line = statement.line, column = statement.column;
        if (!object->TakeStatement(std::move(statement), modelFault)) modelFault = PlaceText(line, column) + modelFault;
    };
    // The object is still held by the unique_ptr here, so a failure frees whatever was built.
    if (!ReadStatements(text, error, take)) return nullptr;
    if (!modelFault.empty()) {
        error = modelFault;
        return nullptr;
    }
    return object.release();
}

namespace {

// The first value of the items (or of a table's column lists) that names no attribute: a value
// the model has no place for, as a name written with a blank or a quote leaves behind.
const Value* UnplacedValue(const std::vector<Item>& items, bool table) {
    for (const Item& item : items) {
        if (item.name.empty()) return &item.value;
        // Looks one level down, into column lists only; lists in other values are not searched.
        if (table && SameName(item.name, "column") && item.value.kind == Value::Kind::List)
            if (const Value* inside = UnplacedValue(item.value.items, false)) return inside;
    }
    return nullptr;
}

}  // namespace

std::string UnplacedValueFault(const std::string& keyword, const std::vector<Item>& items) {
    const Value* unplaced = UnplacedValue(items, SameName(keyword, "table"));
    if (unplaced == nullptr) return "";
    std::string text;
    WriteValue(*unplaced, text);
    return keyword + ": " + text + " is no attribute (a name and '=' expected)";
}

// Puts one statement where it belongs in the model. False comes with the error set, and FromSyntax
// puts the place in front of it.
bool RowsheetObject::TakeStatement(Statement statement, std::string& error) {
    const std::string& keyword = statement.keyword;
    // Nothing is kept of it, as Syntax writes its own release line.
    if (SameName(keyword, "release")) return true;
    const bool known = SameName(keyword, "rowsheet") || SameName(keyword, "table") || BandOf(keyword) >= 0 || ObjectKindOf(keyword) >= 0;
    // Statements of unknown keywords skip this test: they are kept as items and written back in
    // full, nameless values included.
    if (known && !(error = UnplacedValueFault(keyword, statement.items)).empty()) return false;
    if (SameName(keyword, "rowsheet")) {
        settings.SetAll(statement.items);
        return true;
    }
    if (SameName(keyword, "table")) {
        SetColumnsAndAttributes(statement.items);
        return true;
    }
    if (int band = BandOf(keyword); band >= 0) {
        bands[size_t(band)].SetAll(statement.items);
        return true;
    }
    int kind = ObjectKindOf(keyword);
    if (kind < 0) {
        // These are written after all objects, so their position among other statements is not
        // preserved.
        otherStatements_.push_back(std::move(statement));
        return true;
    }
    auto item = std::make_unique<FormItem>();
    item->kind = kind;
    item->attributes.SetAll(statement.items);
    std::string name = item->Name();
    if (name.empty() || item->Band() < 0) {
        error = keyword + " without a name or a band";
        return false;
    }
    if (!Add(std::move(item))) {
        error = "Object already exists: " + name;
        return false;
    }
    return true;
}

// Replaces the whole table: an attribute missing from the items is gone afterwards, even one set
// earlier. Columns keep the order given, which is what an object's "id" counts.
void RowsheetObject::SetColumnsAndAttributes(const std::vector<Item>& items) {
    columns.clear();
    tableAttributes.clear();
    for (const Item& item : items) {
        if (SameName(item.name, "column") && item.value.kind == Value::Kind::List) columns.emplace_back(item.value.items);
        else tableAttributes.Set(item.name, item.value);
    }
}

// The object may be gone on return, so the caller must not touch it afterwards.
void RowsheetObject::Release() {
    if (--references_ == 0) delete this;
}

std::string RowsheetObject::Syntax() const {
    std::string out = "release 1;\r\n";
    WriteStatement("rowsheet", settings, kSettingsOrder, out);
    out += "table(";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) out += ' ';
        out += "column=(";
        WriteOrdered(columns[i], kColumnOrder, out);
        out += ')';
    }
    if (!columns.empty() && !tableAttributes.empty()) out += ' ';
    WriteOrdered(tableAttributes, kTableOrder, out);
    out += ")\r\n";
    for (size_t i = 0; i < bands.size(); ++i) WriteStatement(kBandNames[i], bands[i], kBandOrder, out);
    // Written in stacking order; reading the text adds the objects in the same order, so the
    // stacking survives.
    for (const auto& item : objects_) WriteStatement(kObjectKinds[size_t(item->kind)], item->attributes, kObjectOrder, out);
    for (const Statement& statement : otherStatements_) {
        out.append(statement.keyword).append("(");
        WriteItems(statement.items, out);
        out.append(")\r\n");
    }
    return out;
}

FormItem* RowsheetObject::Find(std::string_view name) const {
    return byName_.Find(name);
}

// Takes ownership either way: an item refused for an empty or taken name is freed. Moving the
// pointer leaves the object at its address, so the index entry stays good.
bool RowsheetObject::Add(std::unique_ptr<FormItem> item) {
    std::string_view name = item->NameView();
    if (name.empty() || Find(name) != nullptr) return false;
    byName_.Add(item.get());
    objects_.push_back(std::move(item));
    return true;
}

bool RowsheetObject::Destroy(std::string_view name) {
    FormItem* item = Find(name);
    if (item == nullptr) return false;
    // Must come before the erase, which frees the item whose name Remove reads.
    byName_.Remove(item);
    objects_.erase(std::find_if(objects_.begin(), objects_.end(), [item](const auto& held) { return held.get() == item; }));
    return true;
}

// The caller has checked that the new name is free. The index finds its entry by the old name, so
// the item leaves it before the change and returns after.
void RowsheetObject::Rename(FormItem& item, Value name) {
    byName_.Remove(&item);
    item.attributes.Set("name", std::move(name));
    byName_.Add(&item);
}

// The end of the list is the front. In a b c d, moving b to the front gives a c d b, and to the
// back b a c d. The index holds pointers, not positions, and needs no change.
bool RowsheetObject::MoveInZOrder(std::string_view name, bool toFront) {
    FormItem* item = Find(name);
    if (item == nullptr) return false;
    auto at = std::find_if(objects_.begin(), objects_.end(), [item](const auto& held) { return held.get() == item; });
    if (toFront) std::rotate(at, at + 1, objects_.end());
    else std::rotate(objects_.begin(), at, at + 1);
    return true;
}

Attributes* RowsheetObject::ColumnOf(const FormItem& item) {
    if (item.kind != ObjectKindOf("column")) return nullptr;
    // An "id" counts columns from 1 and wins over the name. With three columns, 3 gives the last,
    // while 0 or 4 gives none, with no second try by name.
    if (item.attributes.Has("id")) {
        int number = WholeNumber(item.attributes.TextOf("id"));
        return number >= 1 && size_t(number) <= columns.size() ? &columns[size_t(number) - 1] : nullptr;
    }
    return TableColumn(item.Name());
}

Attributes* RowsheetObject::TableColumn(std::string_view name) {
    for (Attributes& column : columns)
        if (column.Has("name") && SameName(column.TextOf("name"), name)) return &column;
    return nullptr;
}

// Swaps the table while keeping objects on their columns by name. With columns a, b, c replaced by
// c, a, an object with id 3 gets id 1, and the object showing b is destroyed.
void RowsheetObject::ReplaceTable(const std::vector<Item>& items) {
    struct Follower {
        FormItem* item;
        std::string columnName;
    };
    // Collected before the swap, since an id has meaning only against the old columns; the names
    // are copied because those columns are about to be cleared.
    std::vector<Follower> followers;
    for (const auto& item : objects_)
        if (Attributes* column = ColumnOf(*item)) followers.push_back({item.get(), std::string(column->TextOf("name"))});
    SetColumnsAndAttributes(items);
    std::vector<std::string> gone;
    for (const Follower& follower : followers) {
        auto at = std::find_if(columns.begin(), columns.end(), [&](const Attributes& column) {
            return column.Has("name") && SameName(column.TextOf("name"), follower.columnName);
        });
        if (at == columns.end()) gone.push_back(follower.item->Name());
        else if (follower.item->attributes.Has("id"))
            follower.item->attributes.Set("id", Value::Bare(std::to_string(at - columns.begin() + 1)));
    }
    for (const std::string& name : gone) Destroy(name);
}

}  // namespace qxrse
