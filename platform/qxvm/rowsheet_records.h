// The definition record of a rowsheet control: its first extension names the rowsheet object
// the window shows.
#pragma once

struct RowSheetDefinitionExtension {
    char* DataObject;  // the stored object's name (the instance's text)
    char* Icon;
    char* Syntax;      // a syntax the window shows when no DataObject names an object; null: none
};
