#pragma once
// Small routines every library unit uses: integer and text conversions, cutting
// and padding texts, arithmetic on decimal number texts (amounts are kept as
// text), and the date-time stamp TD_Class of record-file headers.
// Texts are code page 1251 bytes, one byte a character; positions count from 1.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzBuild.h"
#include "platform/system.h"

// The number conversions and the stamp text follow the build in force
// (QzBuildGet().sys).

// ---- Integers and choices ----

int IfThenInt(bool flag, int a, int b);
std::string IfThenStr(bool flag, std::string_view a, std::string_view b);
int IntMax(int a, int b);
int IntMin(int a, int b);
// One leading "+" or "-", then digits up to the first other character; 0 for
// none. No overflow check (wraps like a 32-bit integer).
int TextToInt(std::string_view text);
std::string IntToText(std::int64_t n);
// 0..99 as two digits: "07".
std::string TwoDigits(int n);

// ---- Characters and cutting ----

std::string StrOfChar(char c, int n);
std::string StrLeft(std::string_view t, int n);
std::string StrRight(std::string_view t, int n);
std::string StrDropLeft(std::string_view t, int n);
std::string StrDropRight(std::string_view t, int n);
std::string StrDropBoth(std::string_view t, int n, int m);
// Padded with c up to n characters; a longer text keeps its first (right
// padding) or last (left padding) n characters.
std::string StrPadRight(std::string_view t, char c, int n);
std::string StrPadLeft(std::string_view t, char c, int n);
// Without leading and trailing blanks (the blank only; tabs stay).
std::string StrTrim(std::string_view t);
// The leading run of characters of the set, and the text after that run.
std::string StrTakeWhile(std::string_view t, std::string_view set);
std::string StrAfterLeadRun(std::string_view t, std::string_view set);
std::string StrRemoveChars(std::string_view t, std::string_view set);
// True when some character of a occurs in b; false when either is empty.
bool StrHasAnyChar(std::string_view a, std::string_view b);
std::string StrReplaceChar(std::string_view t, char from, char to);
std::string StrFirstUpper(std::string_view t);
char UpCaseChar(char c);
std::string StrToUpper(std::string_view t);
// The character at pos (from 1), or the default outside the text.
char StrCharAt(std::string_view t, int pos, char def);
// The n-th character from the end (1 = last), or the default.
char StrCharFromEnd(std::string_view t, int n, char def);
// Position of the first occurrence, 0 when absent, 1 for an empty sub.
int StrFirstPos(std::string_view t, std::string_view sub);
// Position of the last occurrence, 0 when absent, length + 1 for an empty sub.
int StrLastPos(std::string_view t, std::string_view sub);
int StrCharPos(std::string_view t, char c);

// Around a separator; when it is absent:
std::string StrBefore(std::string_view t, std::string_view sub);           // the whole text
std::string StrAfter(std::string_view t, std::string_view sub);            // empty
std::string StrBeforeLast(std::string_view t, std::string_view sub);       // empty
std::string StrAfterLast(std::string_view t, std::string_view sub);        // the whole text
std::string StrBeforeChar(std::string_view t, char c);                     // the whole text
std::string StrAfterChar(std::string_view t, char c);                      // empty
std::string StrBeforeLastChar(std::string_view t, char c);                 // the whole text
std::string StrAfterLastChar(std::string_view t, char c);                  // empty
std::string StrAfterFirstOfSet(std::string_view t, std::string_view set);  // empty

// Tokens: when the separator occurs, head := text before it, t := text after
// it, true; otherwise head := t, t := empty, false.
bool StrNextToken(std::string& head, std::string& t, std::string_view sub);
bool StrNextTokenChar(std::string& head, std::string& t, char c);
bool StrNextTokenSet(std::string& head, std::string& t, std::string_view set);
// The same, giving the head as the result.
std::string StrNextToken(std::string& t, std::string_view sub);
std::string StrNextTokenChar(std::string& t, char c);

// The first run of digits of t: digits := the run, after := the text after
// it, t := the text before it. Without a digit both outputs are empty and t stays.
void StrSplitDigits(std::string& t, std::string& after, std::string& digits);
// The text after the last occurrence of the line's own first character.
std::string StrLastField(std::string_view line);
// The parts of a text that its own first character separates: those after
// it, between its occurrences, to the end ("\a\\b": "a", "", "b"); none
// for an empty text.
std::vector<std::string> StrFieldsLed(std::string_view text);
// The path followed by "\" unless it ends with one; empty gives "\".
std::string PathAddSlash(std::string_view path);

// ---- Decimal number texts ----
//
// "Extended" values are long double. The conversions follow the build of the
// deliverable (QzSysBuildSet).

// The value of a number text with "." as the decimal point; 0 for an empty or
// unreadable text. Never fails.
long double TextToNum(std::string_view t);
// x with exactly n decimals ("." separator, no point for n <= 0), plain digits,
// no grouping.
std::string NumToText(int n, long double x);
std::string NumToText2(long double x);
// The value of the text cut after two fraction digits (truncates).
long double TextToNum2(std::string_view t);
// TextToNum(NumToText(n, x)) without making the text, where NumToText
// writes a whole number of units (n up to 9 decimals, below 10^15 units:
// every amount of money); false beyond, where only the text holds the
// value. Sums kept as numbers so round at every step as the texts do.
bool NumRoundUnits(int n, long double x, long double& v);
// NumToText(n, v) of a value NumRoundUnits gave with n decimals: the text it
// stands for (a minus zero is the "-0.00" it was read back from).
std::string NumRoundText(int n, long double v);
// Characters after the first ".", 0 without a point.
int NumStrDecimals(std::string_view t);
// Sums and differences written with the largest decimal count of the
// arguments; every intermediate result is rounded to it.
std::string NumStrAdd(std::string_view a, std::string_view b);
std::string NumStrSub(std::string_view a, std::string_view b);
std::string NumStrAdd3(std::string_view a, std::string_view b, std::string_view c);
std::string NumStrSub3(std::string_view a, std::string_view b, std::string_view c);
std::string NumStrAdd4(std::string_view a, std::string_view b, std::string_view c,
                       std::string_view d);  // (a + b) + (c + d)
void NumStrAdd4(std::string_view a, std::string_view b, std::string_view c, std::string_view d, std::string& sum);
std::string NumStrSub4(std::string_view a, std::string_view b, std::string_view c,
                       std::string_view d);  // (a - b) - (c + d)
// Takes one leading "+" (1) or "-" (-1) off the text; 1 without a sign.
int NumStrSign(std::string& t);
// -1, 0 or 1, exactly, without conversion: integer parts padded left and
// fractions padded right with "0", compared as bytes.
int NumStrCompare(std::string_view a, std::string_view b);
bool NumStrIsZero(std::string_view t);
bool NumStrIsNonZero(std::string_view t);

// ---- Money read from files ----

// The largest amount the suite's money holds, either sign: fifteen integer
// digits and the kopecks, as far as its number texts stay exact to the
// kopeck and the amount in words reads.
inline constexpr long double kMoneyMax = 999999999999999.99L;

// How a money text read from a file reads.
enum class TMoneyRead {
  Empty,      // blanks only
  Number,     // a number within kMoneyMax
  Absurd,     // a number that is not finite or lies beyond kMoneyMax
  NotNumber,  // no number: its reader's own rule gives its value
};
// A number is blanks, an optional sign, digits with an optional "." and
// fraction (a digit at least), an optional exponent, blanks. value: what
// TextToNum reads (0 for an absurd one).
TMoneyRead MoneyRead(std::string_view t, long double& value);

// ---- Date-time stamp ----

// A moment packed into three 16-bit words: year (12 bits) and month (4);
// day (5), hour (5) and minute (6); second (6) and millisecond (10).
class TD_Class {
 public:
  TD_Class() = default;

  void Clear();
  // Each writes its bits and keeps the others; values are not checked beyond
  // their bit width.
  void SetYear(int v);
  void SetMonth(int v);
  void SetDay(int v);
  void SetHour(int v);
  void SetMinute(int v);
  void SetSecond(int v);
  void SetMSec(int v);
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int MSec() const;

  void SetDateTime(const plat::DateTime& dt);
  void SetNow();
  // Moves the moment on by ms milliseconds across second, day and year
  // boundaries; false (and unchanged) when it holds no valid date.
  bool AddMSec(std::int64_t ms);
  // Word 1 difference, else word 2, else word 3; negative when this one is earlier.
  int Compare(const TD_Class& other) const;
  TD_Class& Assign(const TD_Class& other);

  // Six bytes, big endian, word 1 first.
  std::string GetStamp() const;
  // The text padded with zero bytes (or cut) to six bytes, read big endian.
  void SetStamp(std::string_view stamp);

  // "YYYY" d "MM" d "DD" s "hh" t "mm" t "ss" and the milliseconds; a separator
  // character 0 means none. msec 0: none; 1: the three digits (older build:
  // like any other); any other character: that character and the three digits.
  std::string ToText(char dateSep, std::string_view dateTimeSep, char timeSep, char msec) const;
  // "YYYY.MM.DD hh:mm:ss.mmm"
  std::string ToTextStd() const;

  std::uint16_t Word1() const { return w1_; }
  std::uint16_t Word2() const { return w2_; }
  std::uint16_t Word3() const { return w3_; }

 private:
  std::uint16_t w1_ = 0, w2_ = 0, w3_ = 0;
};
