// Lets a module folder build before its first source file exists.
