// Statement builders: texts the author types, with variable references ("$"
// and a name, or a name in braces), become C statements of the generated
// installer. Each call overwrites one shared buffer: write the result out
// before the next call.
#pragma once

class varlist;

// The text variables of the installer and the texts the runtime hands to the
// generated code hold 256 bytes; every statement that fills one is bounded.
enum { textvarsize = 256, fmtsize = 512, fmtargsize = 256, fmtnamesize = 40 };

// A statement that puts the text into the text variable target, or
// "SYNTAX ERROR" when the text is malformed or too long. A reference to a
// name that vars holds as an integer variable is printed as a decimal number;
// every other reference is taken as a text (an undeclared name is left for
// the compiler to report).
const char* strassign(const char* target, const char* text, const varlist* vars);
const char* strassign(const char* target, const char* text);

// The text as a printf format (at most 511 characters, into a buffer of 512)
// and its argument list (", name" per reference; at most 255 characters, a
// buffer of 256): "%d" for an integer variable of vars, else "%s". 0 when the
// text is malformed or does not fit.
int fmtescape(const char* text, char* format, char* args, const varlist* vars = 0);

// "target = expression;"
const char* assignstmt(const char* target, const char* expr);
