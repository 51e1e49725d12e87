#include "platform/qxrse/rowsheet_object.h"

#include <algorithm>
#include <charconv>

namespace qxrse {

namespace {

// The order attributes are written in; attributes not named here follow in the order they
// came. One order serves every kind: each uses its own subset of it.
constexpr std::string_view kSettingsOrder[] = {"units", "color", "pointer", "grid.lines", "show.definition",
                                               "selected.mouse", "help.file", "help.command", "help.typeid"};
constexpr std::string_view kTableOrder[] = {"retrieve", "update", "updatewhere", "updatekeyinplace", "arguments"};
constexpr std::string_view kColumnOrder[] = {"type", "name", "dbname", "key", "update", "values", "validation",
                                             "validationmsg", "initial"};
constexpr std::string_view kBandOrder[] = {"height", "color"};
constexpr std::string_view kObjectOrder[] = {
    "name", "band", "id", "x", "y", "width", "height", "x1", "y1", "x2", "y2", "text", "expression", "filename",
    "invert", "alignment", "border", "color", "format", "tabsequence", "edit.style", "font.face", "font.height",
    "font.weight", "font.family", "font.pitch", "font.charset", "font.italic", "font.underline",
    "font.strikethrough", "background.mode", "background.color", "pen.style", "pen.width", "pen.color",
    "brush.hatch", "brush.color", "height.autosize", "criteria.required", "criteria.override_edit"};

struct DefaultBand {
    const char* height;
    const char* color;
};
constexpr DefaultBand kDefaultBands[] = {{"16", "16777215"}, {"20", "16777215"}, {"0", "16777215"}, {"0", "16777215"}};

template <size_t N>
void WriteOrdered(const Attributes& attributes, const std::string_view (&order)[N], std::string& out) {
    Attributes ordered;
    for (std::string_view name : order)
        if (const Value* value = FindAttribute(attributes, name)) ordered.push_back({std::string(name), *value});
    for (const Item& item : attributes)
        if (std::none_of(std::begin(order), std::end(order), [&](std::string_view name) { return SameName(name, item.name); }))
            ordered.push_back(item);
    WriteItems(ordered, out);
}

template <size_t N>
void WriteStatement(std::string_view keyword, const Attributes& attributes, const std::string_view (&order)[N], std::string& out) {
    out.append(keyword).append("(");
    WriteOrdered(attributes, order, out);
    out.append(")\r\n");
}

int WholeNumber(const Value* value) {
    int number = 0;
    if (value == nullptr || value->kind == Value::Kind::List) return 0;
    std::from_chars(value->text.data(), value->text.data() + value->text.size(), number);
    return number;
}

}  // namespace

const Value* FindAttribute(const Attributes& attributes, std::string_view name) {
    for (const Item& item : attributes)
        if (SameName(item.name, name)) return &item.value;
    return nullptr;
}

void SetAttribute(Attributes& attributes, std::string_view name, Value value) {
    for (Item& item : attributes)
        if (SameName(item.name, name)) {
            item.value = std::move(value);
            return;
        }
    attributes.push_back({std::string(name), std::move(value)});
}

void SetAttributes(Attributes& attributes, std::vector<Item>& items) {
    attributes.reserve(attributes.size() + items.size());  // room for them all at once: an object's list is read once
    for (Item& item : items) SetAttribute(attributes, item.name, std::move(item.value));
}

int ObjectKindOf(std::string_view word) {
    for (size_t i = 0; i < kObjectKinds.size(); ++i)
        if (SameName(kObjectKinds[i], word)) return int(i);
    return -1;
}

int BandOf(std::string_view word) {
    for (size_t i = 0; i < kBandNames.size(); ++i)
        if (SameName(kBandNames[i], word)) return int(i);
    return -1;
}

std::string FormItem::Name() const { return std::string(NameView()); }

std::string_view FormItem::NameView() const {
    const Value* name = FindAttribute(attributes, "name");
    return name != nullptr ? std::string_view(name->text) : std::string_view();
}

int FormItem::Band() const {
    const Value* band = FindAttribute(attributes, "band");
    return band != nullptr ? BandOf(band->text) : -1;
}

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
        const size_t line = statement.line, column = statement.column;
        if (!object->TakeStatement(std::move(statement), modelFault)) modelFault = PlaceText(line, column) + modelFault;
    };
    if (!ReadStatements(text, error, take)) return nullptr;
    if (!modelFault.empty()) {
        error = modelFault;
        return nullptr;
    }
    return object.release();
}

bool RowsheetObject::TakeStatement(Statement statement, std::string& error) {
    const std::string& keyword = statement.keyword;
    if (SameName(keyword, "release")) return true;
    if (SameName(keyword, "rowsheet")) {
        SetAttributes(settings, statement.items);
        return true;
    }
    if (SameName(keyword, "table")) {
        SetColumnsAndAttributes(statement.items);
        return true;
    }
    if (int band = BandOf(keyword); band >= 0) {
        SetAttributes(bands[size_t(band)], statement.items);
        return true;
    }
    int kind = ObjectKindOf(keyword);
    if (kind < 0) {
        otherStatements_.push_back(std::move(statement));
        return true;
    }
    auto item = std::make_unique<FormItem>();
    item->kind = kind;
    SetAttributes(item->attributes, statement.items);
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

void RowsheetObject::SetColumnsAndAttributes(const Attributes& items) {
    columns.clear();
    tableAttributes.clear();
    for (const Item& item : items) {
        if (SameName(item.name, "column") && item.value.kind == Value::Kind::List) columns.push_back(item.value.items);
        else SetAttribute(tableAttributes, item.name, item.value);
    }
}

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
    byName_.Remove(item);
    objects_.erase(std::find_if(objects_.begin(), objects_.end(), [item](const auto& held) { return held.get() == item; }));
    return true;
}

void RowsheetObject::Rename(FormItem& item, Value name) {
    byName_.Remove(&item);
    SetAttribute(item.attributes, "name", std::move(name));
    byName_.Add(&item);
}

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
    if (const Value* id = FindAttribute(item.attributes, "id")) {
        int number = WholeNumber(id);
        return number >= 1 && size_t(number) <= columns.size() ? &columns[size_t(number) - 1] : nullptr;
    }
    return TableColumn(item.Name());
}

Attributes* RowsheetObject::TableColumn(std::string_view name) {
    for (Attributes& column : columns)
        if (const Value* columnName = FindAttribute(column, "name"); columnName != nullptr && SameName(columnName->text, name))
            return &column;
    return nullptr;
}

void RowsheetObject::ReplaceTable(const Attributes& items) {
    struct Follower {
        FormItem* item;
        std::string columnName;
    };
    std::vector<Follower> followers;
    for (const auto& item : objects_)
        if (Attributes* column = ColumnOf(*item)) {
            const Value* name = FindAttribute(*column, "name");
            followers.push_back({item.get(), name != nullptr ? name->text : std::string()});
        }
    SetColumnsAndAttributes(items);
    std::vector<std::string> gone;
    for (const Follower& follower : followers) {
        auto at = std::find_if(columns.begin(), columns.end(), [&](const Attributes& column) {
            const Value* name = FindAttribute(column, "name");
            return name != nullptr && SameName(name->text, follower.columnName);
        });
        if (at == columns.end()) gone.push_back(follower.item->Name());
        else if (FindAttribute(follower.item->attributes, "id") != nullptr)
            SetAttribute(follower.item->attributes, "id", Value::Bare(std::to_string(at - columns.begin() + 1)));
    }
    for (const std::string& name : gone) Destroy(name);
}

}  // namespace qxrse
