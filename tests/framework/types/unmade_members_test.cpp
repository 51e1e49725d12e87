#include "framework/types/unmade_members.h"

#include "tests/framework/types/type_info_fixture.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

using qxtest::CollectionPtr;

class UnmadeMembers : public qxtest::TypeInfoTest {
protected:
    CQXWS_UnmadeMemberList::Resolve AnyType() {
        return [this](WORD, WORD, bool&) {
            IQXWS_PropertyCollection* type = nullptr;
            if (FAILED(service_->GetClassTypeObject(QXVM_MakeTypeId(table_->SystemGroup, QXVM_CLASS_COMMANDBUTTON), &type)))
                type = nullptr;
            return CollectionPtr::Adopt(type);
        };
    }
};

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Room made before, between or long after the variables are added leaves the list as adding
// alone makes it: one member per name (the first, case-blind), each found in either case at
// its place, and no place for a name never added.
TEST_F(UnmadeMembers, RoomMadeAtAnyPointKeepsEveryPlace) {
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i) names.push_back("cb_" + std::to_string(i));
    names.push_back("CB_7");  // a second variable of one name
    struct Case {
        size_t addedFirst;  // variables added before the room is made
        size_t room;
    };
    const Case cases[] = {{0, 151}, {0, 10}, {40, 151}, {100, 400}, {151, 1000}, {20, 21}};
    for (const Case& c : cases) {
        CQXWS_UnmadeMemberList list;
        for (size_t i = 0; i < names.size(); ++i) {
            if (i == c.addedFirst) list.Reserve(c.room);
            list.Add(names[i], 0, 0, AnyType());
        }
        if (c.addedFirst == names.size()) list.Reserve(c.room);
        ASSERT_EQ(list.Members().size(), names.size() - 1) << c.addedFirst << " " << c.room;
        EXPECT_EQ(list.Variables().size(), names.size());
        for (size_t place = 0; place + 1 < names.size(); ++place) {
            EXPECT_EQ(list.Members()[place].name, names[place]);
            EXPECT_EQ(list.PlaceOf(Upper(names[place])), int(place)) << names[place];
        }
        EXPECT_EQ(list.PlaceOf("cb_150"), -1);
    }
}

}  // namespace
