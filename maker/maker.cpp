// The builder's side of making a package; its modules sit beside this file.
