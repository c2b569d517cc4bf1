// A system library that only a feature used late or never needs (MIDI
// music, online requests) is opened by its SONAME at the feature's first
// use instead of being linked: as a NEEDED entry, the dynamic loader would
// map it and every library it depends on before main. Its functions are
// bound into a table of pointers typed from the library's own header
// (decltype(&function)), so that every call is still checked by the compiler.
#pragma once

namespace platform {

class SystemLibrary {
 public:
  // Opens the library. `without_it` says on stderr what the program does
  // without it, in the one message given when it or a symbol is missing.
  SystemLibrary(const char* soname, const char* without_it);

  // Points `function` at the library's symbol `name`; null once the library
  // or a symbol was missing.
  template <class Function>
  void Bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Symbol(name));
  }

  // Whether the library opened and every symbol bound so far was found. A
  // usable library stays loaded for the rest of the process.
  bool Usable() const { return handle_ != nullptr; }

 private:
  void* Symbol(const char* name);

  const char* soname_;
  const char* without_it_;
  void* handle_;
};

}  // namespace platform
