// Translates ids through a constant table, for storing enumerations in their
// file codes and reading them back.
#pragma once

struct xlpair {
    int from;
    int to;
};

class xlator {
public:
    // table: pairs ended by one whose from is -1.
    explicit xlator(const xlpair* t = 0) : table(t) {}
    // The to of the first pair whose from is id; an unknown id is reported
    // and gives -1.
    int map(int id) const;

    const xlpair* table;
};
