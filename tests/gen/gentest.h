// What the generator tests share: reading generated text back, and the
// recorder of the generator's error boxes.
#pragma once

#include <string>
#include <vector>

namespace gt {

// The file's text with its CR LF line ends made LF; "" when it cannot be read.
std::string readtext(const std::string& path);
// 1 when every line of the file ends with CR LF (the writer opens "wt").
int crlfonly(const std::string& path);
// A Linux path as the Windows programs see it (Z:\...).
std::string winpath(const std::string& unixpath);

// The error boxes raised since the last clear(), recorded instead of shown.
void record();
const std::vector<std::string>& errors();
void clear();

}
