// Ids of the test programs' own templates (testres.rc).
#pragma once

#define idt_placeholder 200
#define idt_after       201
#define idt_marker      400
#define idt_cloneedit   401
#define idt_clonecombo  402
#define idt_clonebutton 403
#define idt_mdiedit     410
#define idt_keysedit    501
#define idt_keyslist    502
#define idt_cmdf9       123
#define idt_cmdenter    124
