#pragma once

// What the question editor does to the bank file as a whole, in the working directory.

// Removes the bank. A symbolic link of that name is removed itself and its target is kept. A
// folder of that name, a read-only bank (no write permission bit, whoever the user is) or a name
// that does not exist count as failures and nothing changes.
bool ExcluirBanco();

// True when the bank's name leads to an existing file (through a symbolic link too), not a folder.
bool ExisteBanco();

// Copies the stock bank to the bank's name, byte for byte and with its permission bits. Fails
// when anything at all has that name (a dangling link or a folder too), and never leaves a partial
// bank behind: the copy is made as a file with no name, or where the file system has none under a
// hidden temporary name, and only given the bank's name when complete. Hidden copies left by a
// restore that was killed are removed at the next one.
bool RestaurarBanco();

// Test seam: while on, the restore makes its copy under a hidden temporary name, as on a file
// system without unnamed files.
void ForcarCopiaComNomeParaTeste(bool forcar);
