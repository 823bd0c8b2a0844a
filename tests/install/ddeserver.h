// A small DDE server of the tests on a thread of its own: it answers the
// initiate for its service, logs every command it is sent, answers requests
// from a table, and can be told to stay silent, to refuse, to answer in
// another format or to have a stranger window answer first.
#pragma once

#include <windows.h>
#include <map>
#include <string>
#include <vector>

class ddeserver {
public:
    enum mode { normal, silent, refuse, otherformat, stranger };
    explicit ddeserver(const char* service);
    ~ddeserver();
    void setmode(mode m);
    void answer(const std::string& item, const std::string& text);
    std::vector<std::string> commands();        // in the order they came
    std::vector<int> clientacks();              // status words of the client's answers to data
    int terminated();                           // terminates received
    void clearlog();
    // Wait (pumping nothing) until n acknowledgements of data have come.
    bool waitacks(size_t n, DWORD ms = 10000);

    HWND wnd = 0;
    HWND strangerwnd = 0;
private:
    static DWORD WINAPI threadmain(void* p);
    static LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handle(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    void ondata(HWND client, LPARAM lp);
    std::string service;
    HANDLE thread = 0;
    HANDLE ready = 0;
    DWORD threadid = 0;
    CRITICAL_SECTION lock;
    mode current = normal;
    std::map<std::string, std::string> answers;
    std::vector<std::string> log;
    std::vector<int> acks;
    int terms = 0;
};
