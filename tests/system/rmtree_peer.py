"""Deleting a tree never goes through a link to a directory: what the link
points at stays. The links are made from Linux; Wine shows them as directory
reparse points (0x410). Wine cannot remove such a link from the Windows side,
so there the delete answers 0 and leaves the link; where the link can go, the
whole tree goes and the answer is 1. Either way nothing outside is touched.
(A link to a file looks like a plain file under Wine and is not tried here.)"""
import os
import shutil

from peer import expect, finish, probe, scratch, winpath

tmp = scratch()
try:
    outside = os.path.join(tmp, 'outside')
    os.makedirs(os.path.join(outside, 'deep'))
    kept = [os.path.join(outside, 'keep.txt'), os.path.join(outside, 'deep', 'keep2.txt')]
    for name in kept:
        with open(name, 'w') as f:
            f.write('keep')
    empty = os.path.join(tmp, 'empty')
    os.makedirs(empty)

    tree = os.path.join(tmp, 'tree')
    os.makedirs(os.path.join(tree, 'a', 'b'))
    with open(os.path.join(tree, 'a', 'b', 'f.txt'), 'w') as f:
        f.write('x')
    os.symlink(outside, os.path.join(tree, 'a', 'b', 'deeplink'))
    os.symlink(empty, os.path.join(tree, 'a', 'emptylink'))
    code, out = probe('rmtree', winpath(tree))
    expect(out.strip() in ('0', '1'), 'rmtree answers %r' % out.strip())
    expect((out.strip() == '1') == (not os.path.lexists(tree)),
           'rmtree answers 1 exactly when the tree is gone (%r)' % out.strip())
    for name in kept:
        expect(os.path.isfile(name), '%s survived' % name)
    expect(os.path.isdir(empty), 'the empty target survived')

    # A link given as the tree itself: never its target's contents.
    link = os.path.join(tmp, 'link')
    os.symlink(outside, link)
    code, out = probe('rmtree', winpath(link))
    expect((out.strip() == '1') == (not os.path.lexists(link)),
           'rmtree of a link answers 1 exactly when the link is gone (%r)' % out.strip())
    for name in kept:
        expect(os.path.isfile(name), '%s survived the link' % name)
finally:
    shutil.rmtree(tmp)
finish()
