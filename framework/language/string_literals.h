// Quillang string literals: the tilde escapes with which texts are written into object source
// and into the run-time's type information (~a bell, ~b backspace, ~t tab, ~n newline,
// ~v vertical tab, ~f form feed, ~r carriage return, ~" ~' ~~; a tilde before any other
// character stands for that character). Only single-byte characters are escaped: a byte of a
// double-byte character is never taken for a quote or a tilde. A lead byte that has no valid
// trail byte after it is written after a tilde, so that a reader taking the one byte after a
// tilde gets it back alone, whatever follows it (a trail byte may be a tilde).
#pragma once

#include "platform/qxvm/qxvm.h"

#include <string>

// Number of characters that QXWS_UtilEscapeString escapes: newline, carriage return, double
// quote, tilde and lone lead bytes.
int QXWS_UtilCountEscapes(const char* text);
// The text as QXWS_UtilEscapeString writes it, as a string of its own.
std::string QXWS_SourceEscapedText(const char* text);
// A copy of the text on the heap (the painter heap) with newline as ~n, carriage return as ~r,
// double quote as ~" and tilde as ~~, a lone lead byte after a tilde; every other byte, tabs
// and single quotes included, as it is. extra is the room the caller asks for beyond the text (QXWS_UtilCountEscapes of it); the
// copy always has the room it needs. Null for a null text or when no block could be made.
char* QXWS_UtilEscapeString(QXVM_HEAP heap, const char* text, int extra);
// Replaces the string object by one holding its text with the bytes 7 to 13 written as their
// letter escapes and a tilde before each double quote, single quote and tilde; a text with
// none of them is left as it is. The old object is released; the new one is null when it
// could not be made.
void QXWS_UtilEscapeStringObject(IQXVM_String** string);
// Appends the text escaped as QXWS_UtilEscapeStringObject escapes it.
void QXWS_AppendEscapedLiteral(std::string& out, const char* text);

// The character that a tilde followed by this one stands for.
char QXWS_TildeEscapeValue(char letter);
