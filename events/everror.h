// Error boxes raised by the event kinds themselves ("Bad local path or out of
// memory", "Source dir for %s doesn't start with $s").
#pragma once

// Where the text of an error box goes. The default shows a modal box captioned
// "Error" with one OK button; the application points it at its own error box,
// test programs at a recorder so that no box can block them.
typedef void (*evreporter)(const char* text);

// Install a reporter (null restores the default); returns the one it replaces.
evreporter setevreporter(evreporter r);

// Format (bounded to 512 bytes, a longer text is cut) and report one error.
void everror(const char* format, ...);
