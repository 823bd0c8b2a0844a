/*
 * Starts a command, gathers what it prints, and turns the listing of "reg query" into a map of
 * values and a list of subkeys. The regquery constructor hands its command line to runcapture,
 * takes exit code 0 as the key being found, then parses the text line by line. probepath stands
 * apart and works from the running module's own path.
 */
#include "sysprobe.h"

#include <windows.h>
#include <sstream>
#include <vector>

std::string probepath()
{
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(0, buf, sizeof buf);
    std::string p(buf, n);
    return p.substr(0, p.rfind('\\') + 1) + "sysprobe.exe";
}

int runcapture(const std::string& cmdline, std::string* out)
{
    SECURITY_ATTRIBUTES sa;
    ZeroMemory(&sa, sizeof sa);
    sa.nLength = sizeof sa;
    sa.bInheritHandle = TRUE;
    HANDLE rd, wr;
    if (!CreatePipe(&rd, &wr, &sa, 0))
        return -1;
    // The child inherits the write end; the read end stays with this process.
    SetHandleInformation(rd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = wr;
    si.hStdError = wr;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi;
    std::vector<char> line(cmdline.begin(), cmdline.end());
    line.push_back(0);
    if (!CreateProcessA(0, line.data(), 0, 0, TRUE, CREATE_NO_WINDOW, 0, 0, &si, &pi)) {
        CloseHandle(rd);
        CloseHandle(wr);
        return -1;
    }
    // Our copy of the write end must go before reading, or the pipe would never report its end and
    // the loop would hang.
    CloseHandle(wr);
    out->clear();
    char buf[4096];
    DWORD got;
    while (ReadFile(rd, buf, sizeof buf, &got, 0) && got > 0)
        out->append(buf, got);
    CloseHandle(rd);
    // Waiting comes after the draining, since a child facing a full pipe would block and never
    // exit.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return (int)code;
}

regquery::regquery(const std::string& key)
{
    std::string out;
    found = runcapture("reg query \"" + key + "\"", &out) == 0;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("    ", 0) == 0) {
            // In "    Name    REG_SZ    text" a is 8 and b is 18: the name starts at 4, the type
            // at 12 and the data at 22.
            size_t a = line.find("    ", 4), b = line.find("    ", a + 4);
            std::string name = line.substr(4, a - 4);
            std::string data = b == std::string::npos ? "" : line.substr(b + 4);
            values[name] = { line.substr(a + 4, b == std::string::npos ? std::string::npos : b - a - 4), data };
        } else if (line.size() > key.size() + 1 && !_strnicmp(line.c_str(), key.c_str(), key.size())) {
            subkeys.push_back(line.substr(key.size() + 1));
        }
    }
}
