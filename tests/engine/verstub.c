/* A single function that takes nothing and always answers 0. */
int verstub(void) { return 0; }
