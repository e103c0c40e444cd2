#pragma once

#include <corvalite/corvalite_global.h>

#include <QString>
#include <QVariant>

// Host UI filter: a small boolean expression over host facts that decides whether a piece of
// UI is offered. Grammar (whitespace between tokens is free):
//
//   expr    := and ( "||" and )*
//   and     := unary ( "&&" unary )*
//   unary   := "!" unary | primary
//   primary := "(" expr ")" | operand [ cmpop operand | "in" list ]
//   cmpop   := "==" | "!=" | "<" | "<=" | ">" | ">="
//   list    := "[" [ operand ( "," operand )* ] "]"
//   operand := fact | string | number | "true" | "false"
//   fact    := "app" | "version" | "independentMode" | "signedIn" | "locale" | "os"
//            | "switch" "(" string "," string ")"
//   string  := '...' or "..." (backslash escapes the next character)
//   number  := digits with optional dots ("12", "12.1.3")
//
// A lone operand is true when it is the boolean true, a non-zero number or a non-empty text
// other than "false" and "0". "==", "!=" and "in" compare booleans as booleans, dotted numbers
// as versions and texts without regard to case. Ordering compares dotted numbers (version
// "12.1.0" vs 12) segment by segment, missing segments being 0, and other texts without regard
// to case. Facts: app = QCoreApplication::applicationName(), version = info::version(),
// independentMode = product::isIndependentMode(false), signedIn = the current user is signed in,
// locale = the translator's language (else QLocale().name()), os = "windows" | "macos" |
// "linux", switch(type, name) = the host switch, false when absent.
//
// An empty expression passes. A malformed expression or an unknown fact does not pass and is
// logged with the position of the problem, so a broken filter hides rather than shows.
class CORVALITE_EXPORT KUiFilter
{
public:
    KUiFilter();

    bool isThroughFilter(const QString &expression) const;

    // Evaluates without logging; on failure returns false and sets errorString.
    bool evaluate(const QString &expression, bool *result, QString *errorString) const;
};
