// The projects the generator tests make: each fills thedoc (made new at the
// given project path) with its install script.
#pragma once

#include <string>

// "empty": no variables and no code. "full": integer and text variables, a
// welcome dialog with and without the single-file mode, a component
// selection, an AUTOEXEC change and user code with a line of over 256
// characters. "tricky": welcome texts with quotes, backslashes, "%", "$$",
// tabs, line ends and trigraphs, after user code that sets the variable they
// name.
// "ints": welcome texts naming integer variables that user code sets.
// "splice": user code whose last lines end in line splices, each followed by
// a welcome.
// "make:DIR": "full" with a current build style that names compiler 2 and
// has its run, user and temporary directories in DIR\run, DIR\user and
// DIR\temp. 0 for an unknown scene.
int makescene(const std::string& scene, const std::string& projectpath);

// The texts of the "tricky" scene's welcome events, in script order, and how
// many there are.
extern const char* const trickytexts[];
extern const int trickycount;
