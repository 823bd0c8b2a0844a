#include "sllist.h"
#include "check.h"

static const char module[] = "SLLIST";

void sllist::swap(sllist& other)
{
    int c = cnt;
    slnode* h = head;
    cnt = other.cnt;
    head = other.head;
    other.cnt = c;
    other.head = h;
}

slnode* sllist::nodeat(int i) const
{
    check(module, 149, i >= 0 && i < cnt);
    slnode* n = head;
    int k = 0;
    while (n && k < i && n->next) {
        n = n->next;
        k++;
    }
    check(module, 153, n && k == i);
    return n;
}

slnode* sllist::last() const
{
    return cnt ? nodeat(cnt - 1) : 0;
}

int sllist::indexof(const slnode* node) const
{
    int i = 0;
    for (const slnode* n = head; n; n = n->next, i++)
        if (n == node)
            return i;
    check(module, 40, 0);
    return -1;
}

void sllist::insertafter(slnode* prev, slnode* node)
{
    slnode*& at = prev ? prev->next : head;
    node->next = at;
    at = node;
    cnt++;
}

void sllist::append(slnode* node)
{
    insertafter(last(), node);
}

void sllist::insertat(int i, slnode* node)
{
    // Out of range: reported, and the node goes to the nearer end.
    check(module, 78, i >= 0 && i <= cnt);
    if (i <= 0)
        insertafter(0, node);
    else if (i >= cnt)
        append(node);
    else
        insertafter(nodeat(i - 1), node);
}

void sllist::removeafter(slnode* prev)
{
    if (!head)
        return;
    slnode*& at = prev ? prev->next : head;
    slnode* gone = at;
    if (!gone)
        return;
    at = gone->next;
    gone->next = 0;
    cnt--;
}

void sllist::removeat(int i)
{
    if (i < 0 || i > cnt) {
        // nodeat would hand back some other node: remove nothing.
        check(module, 149, 0);
        return;
    }
    removeafter(i ? nodeat(i - 1) : 0);
}

void sllist::move(int from, int to)
{
    if (to == from || to == from + 1)
        return;
    slnode* n = nodeat(from);
    if (from < 0 || from >= cnt)
        return;     // reported by nodeat; moving another node would tangle the list
    removeat(from);
    insertat(from < to ? to - 1 : to, n);
}

int sllist::movemany(int* set, int to)
{
    slmseq m(this);
    return moveset(&m, set, to);
}

int sllist::visit(slvisitor* v)
{
    for (slnode* n = head; n; n = n->next)
        if (!v->visit(n))
            return 0;
    return 1;
}

int slmseq::move(int from, int to)
{
    list->move(from, to);
    return 1;
}

int moveset(movseq* m, int* set, int target)
{
    if (!set)
        return 1;
    for (int j = 0; set[j] != -1; j++) {
        if (!m->move(set[j], target))
            return 0;
        // Later indexes between the moved item and the target slid down.
        for (int k = j + 1; set[k] != -1 && set[k] < target; k++)
            set[k]--;
        // The next item goes behind this one: a move to the front, or one
        // that found the item at the target already (a step that did
        // nothing), leaves the item at the target.
        if (target <= set[j])
            target++;
    }
    return 1;
}

int copyset(copyseq* c, int* set, int position)
{
    if (!set)
        return 1;
    for (int j = 0; set[j] != -1; j++) {
        int to = position + j;
        if (!c->copy(set[j], to))
            return 0;
        for (int k = j + 1; set[k] != -1; k++)
            if (set[k] >= to)
                set[k]++;
    }
    return 1;
}
