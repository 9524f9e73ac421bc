// INI profile files with the observable behaviour of the Windows private-profile
// functions, because every file this package reads or writes (settings, joystick
// panels, volume file, radio-compass channel file, the load planner's files and
// the simulator's aircraft.cfg) was made for that reader.
//
// Reading:
//   - section and key names compare without regard to ASCII letter case; blanks
//     around names are ignored ("[ main ]" is section "main", " key = v" is "key");
//   - the first matching section and, in it, the first matching key win;
//   - keys above the first section header belong to the section with the empty
//     name (which then comes before any "[]" header);
//   - a value is trimmed of leading and trailing blanks/tabs; a value enclosed in
//     a matching pair of single or double quotes loses the quotes;
//   - a missing file, section or key gives the default text (trimmed of trailing
//     blanks, as Windows does); a null default is an empty text;
//   - a value longer than the caller's buffer is cut to size-1 characters and the
//     buffer is always NUL-terminated; the result is the number of characters
//     copied (excluding the NUL);
//   - lines end with LF or CRLF (a lone CR also ends a line); bytes are 8-bit text
//     (code page independent); lines without "=" inside a section are ignored;
//     a line starting with ";" is a comment only because no key can match it;
//   - a UTF-8 byte-order mark in front of the first line is not part of it;
//   - with a null section get_string lists the section names, with a null key
//     the keys of the section, each name NUL-terminated and the list ended by a
//     second NUL; a list that does not fit is cut, ends in two NULs and gives
//     size-2.
// Writing:
//   - replaces the value of the first matching key in place, keeping every other
//     line of the file byte for byte (including its line endings and comments);
//   - a missing key is appended after the last non-blank line of its section; a
//     missing section is appended at the end of the file; a missing file is created;
//   - a null value deletes the key line; a null key deletes the whole section;
//   - new lines use the file's own line ending (CRLF if its first line ends so);
//   - a key whose value already reads as the new value leaves the file untouched;
//   - a name or value holding a line break, a key holding "=", a key whose line
//     would read as a section header ("[a" with a value holding "]"), and a
//     read-only or unreadable file are refused (false);
//   - the file is written to a temporary file beside it and renamed over the old
//     one, so a failed write never leaves a half-written file; the result is false
//     when nothing was written (the old file is then unchanged). The new file keeps
//     the old one's permissions. Where the folder takes no new file but the file
//     itself is writable, the file is rewritten in place (its old bytes put back
//     should that fail). Through symbolic links the linked file changes, and is
//     created when the link points to no file yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace profile {

// GetPrivateProfileString: returns characters copied into buffer (size > 0).
uint32_t get_string(const char* section, const char* key, const char* default_text,
                    char* buffer, uint32_t size, const char* file_name);

// GetPrivateProfileInt: leading optional sign and decimal digits of the trimmed
// value; a value that does not start with a number gives 0; missing or empty gives
// default. Out-of-range numbers wrap modulo 2^32 as on Windows.
int32_t get_int(const char* section, const char* key, int32_t default_value, const char* file_name);

// WritePrivateProfileString: key == nullptr deletes the section, value == nullptr
// deletes the key. Returns true when the file on disk now holds the change.
bool write_string(const char* section, const char* key, const char* value, const char* file_name);

// Convenience for C++ callers (load planner): same rules, no length limit.
std::string read(const std::string& file_name, const std::string& section,
                 const std::string& key, const std::string& default_text = "");
bool exists(const std::string& file_name, const std::string& section, const std::string& key);

// Section names in file order (each once, first spelling), and the keys of the
// first matching section in file order (first spelling of each key).
std::vector<std::string> section_names(const std::string& file_name);
std::vector<std::string> section_keys(const std::string& file_name, const std::string& section);

// Several changes to one file in one atomic write. Each change: section, key,
// value (key or value may be absent with the meaning above).
struct Change {
    std::string section;
    std::string key;
    std::string value;
    bool delete_key = false;
    bool delete_section = false;
};
bool write_many(const std::string& file_name, const std::vector<Change>& changes);

}  // namespace profile
