// Settings of the display for test programs.
#pragma once

namespace wt {

// Without a window manager, Wine waits up to two seconds for one whenever a
// managed window is shown or hidden. The windows of the calling program are
// left unmanaged (Wine draws their frames itself), from before its first
// window on.
void unmanage();

}
