// The lines of a text whose lines end with CR LF.
#pragma once

class crlfiter {
public:
    void begin(const char* text);   // the first line is the text itself
    int more() const { return line != 0; }
    void next();
    // The current line without its CR LF, cut to fit size bytes.
    void get(char* buffer, int size) const;

    static int count(const char* text);     // CR LF count + 1; 0 for null
    // Line n (from 0); 0 and nothing copied when there is no such line.
    static int getline(const char* text, int n, char* buffer, int size);

    const char* line = 0;
    const char* crlf = 0;           // the CR LF ending the line, null for the last
};
