// The dynamic character string every record of the document uses for its texts.
#pragma once

class dstring {
public:
    dstring();                          // empty: the shared static text
    explicit dstring(int resid);        // from the program's string table
    dstring(const char* text);
    dstring(const char* text, int* ok); // ok receives the result of set
    dstring(const dstring& other);      // deep copy (assign)
    dstring& operator=(const dstring& other);
    ~dstring();

    const char* text() const { return txt; }
    int length() const { return len; }

    void init();                        // length 0, shared empty text, nothing freed
    int set(const char* text);          // null counts as ""
    int printf(const char* format, ...);// bounded to 1024 bytes
    int append(const char* text);
    int clear();
    int assign(const dstring& other);
    int reserve(int n);                 // n + 1 bytes, length n, contents undefined
    char* detach();                     // caller frees with delete[]
    int adopt(char* block);             // takes a new[] block; returns its length
    int isblank() const;
    int equals(const char* other) const;

private:
    void release();
    int len;
    char* txt;
};
