#pragma once
// What the generated exports of a fake module library call: one routine per
// shape of the table (fake_journal.h), each journaling the call and answering
// from the answers file or else the table's default.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "library/modules/QzExport.h"

namespace qzfake {

// One export of the table and its default answer (nullptr: none); the
// generated source defines the table of its fake.
struct Export {
  const char* Name;
  const char* Default;
};
extern const Export kTable[];
extern const int kTableSize;

enum class Kind { Checked, TruncFull, TruncMin };

// One result buffer of a call and its capacity, replaced by the length written.
struct Out {
  char* Buffer;
  std::int32_t* Length;
};

// Arguments as the journal writes them.
std::string Text(const char* text);
std::string Int(std::int32_t value);
using Args = std::initializer_list<std::string>;

void Call(const char* name, Args args);
std::int32_t Func(const char* name, Args args);
void Icon(const char* name, const QzIconData* icon);
void Version(const char* name, char* buffer);
void Create(const char* name, std::int32_t* clone);
void Free(const char* name, std::int32_t clone);
// step +1: Alarm, -1: Retreat.
std::int32_t Count(const char* name, std::int32_t clone, int step);
// A card journals its buffer's start text before the capacity.
QzBool Query(const char* name, Kind kind, Args args, std::initializer_list<Out> outs, bool card = false);
// The answer's first tab-separated part is the result; above 0 the others go
// into the buffers as the kind says (a result that does not fit gives 0).
std::int32_t Choice(const char* name, Kind kind, Args args, std::initializer_list<Out> outs);
QzBool Calculate(const char* name, std::int32_t clone, Args args);
std::int32_t Memory(const char* name, std::int32_t clone);
QzBool Get(const char* name, Kind kind, std::int32_t clone, Out out);
QzBool Number(const char* name, std::int32_t clone, std::int32_t* number);
// Buffers of kFakeBufferSize bytes, no capacity given.
QzBool Buffers(const char* name, Args args, std::initializer_list<char*> buffers);
inline constexpr std::size_t kFakeBufferSize = 1024;
QzBool TextFind(const char* name, Args args, char* buffer);

}  // namespace qzfake
