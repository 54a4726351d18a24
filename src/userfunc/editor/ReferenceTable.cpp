// The captions of the "&Functions" menu, group by group in menu order. Each caption is the prototype that
// choosing it inserts, " - " and a line of description; code values give the code first.
#include "userfunc/editor/ReferenceMenus.h"

namespace veltmark::userfunc {

namespace {

// Captions for "Variables|Global". Choosing "A.(Value) - Set global variable A..." inserts
// "A.(Value)". These arrays are at namespace scope, so the spans in kGroups can point at them for
// the whole run. Being plain arrays, their length is part of their type, and std::span takes it
// from there.
constexpr const char* kGlobal[] = {
    "A - Global variables A to Z, shared by every module",
    "A.(Value) - Set global variable A (A to Z) to Value",
    "Let(Name, Value) - Set the named variable to Value",
    "Fetch(Page, Step) - Read the global store at Page, Step",
    "Store(Page, Step, Value) - Write Value to the global store at Page, Step",
    "FetchX(Page, Step) - Read extended table Page (0-127) at Step (0-127)",
    "StoreX(Page, Step, Value) - Write Value to extended table Page at Step",
    "MakeXTable(Page, Range) - Fill extended table Page with a curve of Range",
};
// The prototype names only V0. The range V0 to V9 and the register range 0-15 sit in the
// description, which is never inserted. The ".(Value)" form sets a variable, as it does for the
// globals.
constexpr const char* kPrivate[] = {
    "V0 - Private variables V0 to V9 of the running module",
    "V0.(Value) - Set private variable V0 (V0 to V9) to Value",
    "Get(Step) - Read private register Step (0-15)",
    "Put(Step, Value) - Write Value to private register Step (0-15)",
    "Ins(Value) - Push Value into register 0, moving the others up",
};
// The path of this group keeps a blank after '|' that its sibling paths lack. A lookup of this
// submenu by path text has to include that blank.
constexpr const char* kReadOnly[] = {
    "Run - True while the transport runs",
    "Start - Strobe True when clocks are restarted",
    "CPS(N) - Control Pannel Slider values (N=0-15)",
};
// The value of each constant is in the description. Choosing "Pi - 3.14159265358979" inserts "Pi",
// not the digits.
constexpr const char* kConstants[] = {
    "Pi - 3.14159265358979",
    "Phi - Golden ratio: 1.61803398875",
    "_e - Base of the natural log: 2.718281828459",
};
// The escaped quotes are part of the caption. Choosing the second item therefore inserts
// FileExists("filename") with its quotes, ready to be edited.
constexpr const char* kFileLink[] = {
    "GetFileName(TextVariable) - File dialog: the chosen name into TextVariable",
    "FileExists(\"filename\") - True if the file exists",
    "OpenFile(\"type\", \"filename\", handle) - Open a file for reading or writing",
    "ReadFromFile(position, handle) - Read the value at position of the file",
    "WriteToFile(value, position, handle) - Write value at position of the file",
};
// Blanks inside a description do not matter, since only the text before '-' is inserted. Trimming
// removes the blank in front of the dash, so "Ran - Returns..." gives "Ran".
constexpr const char* kRandom[] = {
    "Ran - Returns value between 0 and 1",
    "nRan - Next value of the seeded random sequence",
    "rW - Next step of the random walk",
    "RRSeed(N) - Set seed for nRand  (N=0-16383)",
    "RWSeed(N) - Set seed for the random walk rW",
    "LRan - Returns 32-bit random Integer 25% bits set",
};
// In kGroups this group comes before every path that begins with "Module|". So the "Module"
// submenu exists by the time its nested submenus are reached. The ToolTip prototype carries all
// five quoted tip arguments.
constexpr const char* kModule[] = {
    "InC - Returns value at the module Clock input",
    "In1 - In4 -  Returns value at the module Inputs 1-4",
    "Prev - Returns the module's last output",
    "Out(N) - Set the module output to N",
    "UId - Unique number of the running module",
    "NumLabel(n) - Show the number n as the module's label",
    "TxtLabel(\"Text\") - Show Text as the module's label",
    "ToolTip(\"Clock tip\", \"In1 tip\", \"In2 tip\", \"In3 tip\", \"In4 tip\") - Set the tool tips of clock and inputs",
    "UFOMouse(mID, Which) - 0=Flag, 1=Btn, 2=Shift, 3=X, 4=Y",
    "GetSlider(mID, Slider) - Read a slider of UF Sliders module mID",
    "PutSlider(mID, Slider, Value) - Set a slider of UF Sliders module mID",
    "SliderRange(mID, Slider, Range, Offset) - Set range and offset of a slider",
};
// Each "-" entry is a separator. Here they split plain LEDs, the LED matrix, and the Life/CA
// generators. A separator must be exactly "-"; PrototypeOf would reduce it to an empty string.
constexpr const char* kLeds[] = {
    "LED(N) - Light the module's LEDs by the bits of N",
    "nLED(N) - Set N LEDs (or inputs); Matrix: nLED(N) for rows, nLED(-N) for cols",
    "ClkLED(Clk, LEDs) - For UCXV: combines clock + input LEDs",
    "-",
    "LM(Row) - Read Row of the module's LED matrix",
    "LM.(Row, Bits) - Set Row of the module's LED matrix to Bits",
    "LMI(Bits) - Shift Bits in as a new row of the LED matrix",
    "LMRan - Fill the LED matrix with random bits",
    "LMClr - Clear the LED matrix",
    "LMCRC - Checksum of the LED matrix",
    "LMBit(Page, Row, Col) - Bit at Page (0-127 or UID), Row (0-31), Col (0-31)",
    "LMRow(Page, Row) - Row of the LED matrix at Page",
    "LMWrite(Page, Row, Bits) - Write Bits to Row of the LED matrix at Page",
    "LMCopy( Src , Dst ) - Copy the LED matrix of page Src to page Dst",
    "-",
    "Life(Rows, Cols) - Run 1 generation of Life on Matrix size Rows (2-32 )x Cols (2-32)",
    "CA(Bits, Rule, Value) - Run 1 gen of CA on Value, size Bits (2-32), Rule (0-255)",
};
// "Sequencer Cell Access" has no captions of its own. It appears only as the middle level of this
// path and the Matrix one. The separator splits table calls from File module calls.
constexpr const char* kTableFile[] = {
    "RTbl(Page, Step) - Read table Page (0-127) at Step (0-127)",
    "WTbl(Page, Step, Value) - Write Value to table Page at Step",
    "-",
    "FFile(mID) - Last address of File module mID",
    "RFile(mID, Step) - Read File module mID at Step",
    "WFile(mID, Step, Value) - Write Value to File module mID at Step",
};
// The separators split the matrix sizes into six blocks. The 12x8 block has no F call, so it holds
// two captions where the others hold three.
constexpr const char* kMatrix[] = {
    "R4x4(mID, Row, Col) - Read a cell of Matrix 4x4 mID",
    "W4x4(mID, Row, Col, Value) - Write a cell of Matrix 4x4 mID",
    "F4x4(mID) - True when Life on Matrix 4x4 mID stopped changing",
    "-",
    "R8x4(mID, Row, Col) - Read a cell of Matrix 8x4 mID",
    "W8x4(mID, Row, Col, Value) - Write a cell of Matrix 8x4 mID",
    "F8x4(mID) - True when Life on Matrix 8x4 mID stopped changing",
    "-",
    "R8x8(mID, Row, Col) - Read a cell of Matrix 8x8 mID",
    "W8x8(mID, Row, Col, Value) - Write a cell of Matrix 8x8 mID",
    "F8x8(mID) - True when Life on Matrix 8x8 mID stopped changing",
    "-",
    "R12x8(mID, Row, Col) - Read a cell of Matrix 12x8 mID",
    "W12x8(mID, Row, Col, Value) - Write a cell of Matrix 12x8 mID",
    "-",
    "R16x4(mID, Row, Col) - Read a cell of Matrix 16x4 mID",
    "W16x4(mID, Row, Col, Value) - Write a cell of Matrix 16x4 mID",
    "F16x4(mID) - True when Life on Matrix 16x4 mID stopped changing",
    "-",
    "R16x8(mID, Row, Col) - Read a cell of Matrix 16x8 mID",
    "W16x8(mID, Row, Col, Value) - Write a cell of Matrix 16x8 mID",
    "F16x8(mID) - True when Life on Matrix 16x8 mID stopped changing",
};
// RPix has two blanks before its dash, and the trim removes both, so the item inserts "RPix(mID,
// X, Y)". The first four captions also open kGraphicsUtilities with the same text, so both menus
// insert the same prototypes.
constexpr const char* kImagePixels[] = {
    "RGB(R, G, B) - Color of Red, Green and Blue (0-255)",
    "pRed(Color) - Red part of Color",
    "pGreen(Color) - Green part of Color",
    "pBlue(Color) - Blue part of Color",
    "InfoPix(mID, X, Y) - Color of Info Picture mID at X, Y",
    "RPix(mID, X, Y)  - Read Image  color value at mID (Module# -1), X (0-127), Y (0-127)",
    "WPix(mID, X, Y, Color) - Write Color to Image mID at X, Y",
    "ClsPix(mID) - Clear the drawing of Image mID",
    "Pen(mID, N ) - Set Pen Mode for mID to N (0-16); default=13",
};
// This is the one group that kGroups marks with answers false. Choosing "13 - Copy pen" inserts
// nothing, and the list serves only as a key for Pen's N. Each literal is its own element, even
// when several share a source line.
constexpr const char* kPenModes[] = {
    "1 - Black", "2 - Not merge pen", "3 - Mask not pen", "4 - Not copy pen", "5 - Mask pen not", "6 - Invert",
    "7 - Xor pen", "8 - Not mask pen", "9 - Mask pen", "10 - Not xor pen", "11 - Nop", "12 - Merge not pen",
    "13 - Copy pen", "14 - Merge pen not", "15 - Merge pen", "16 - White",
};
// Choosing "#h - Base prefix..." inserts "#h". The "\\" escape makes a caption with a single
// backslash, so that item inserts "\". The descriptions carry worked values, e.g. #h7F = 127.
constexpr const char* kMath[] = {
    "#h - Base prefix for hexadecimal: #h7F = 127",
    "#b - Base prefix for binary: #b1110 = 14",
    "+ - * / - Arithmetic Operators: A + B",
    "\\ - Integer divide, truncates: A \\ B",
    "Mod - Modulus (remainder): A Mod B",
    "Abs(N) - Absolute",
    "Ceil(N) - Round Up",
    "Int(N) - Truncate fractional part",
    "Fract(N) - Return fractional part",
    "Sgn(N) - Sign: returns -1 if neg, 0 if 0, 1 if pos",
    "Sqr(N) - Square root",
    "% - Percent: 35% returns 0.35",
    "Fact(N) - Factorial (also N!):  Fact(5) = 5! = 120",
};
// Only the operator or call is inserted, never the worked example after the dash. Choosing the
// first item inserts "^" alone.
constexpr const char* kPowers[] = {
    "^ - Rase to power: 2 ^ 10 = 1024",
    "Exp(N) - e ^ N: Exp(3) = 20.08",
    "Exp2(N) - 2 ^ N: Exp2(3) = 8",
    "Exp10(N) - 10 ^ N: Exp10(3) = 1000",
    "Log(N) - Natural log: Log(16) = 2.77",
    "Log2(N) - Log base 2: Log2(8) = 3",
    "Log10(N) - Log base 10: Llog10(100) = 2",
};
// The first four items insert bare words that set or report the angle mode. The rest insert a
// function name with N as the placeholder argument.
constexpr const char* kTrig[] = {
    "Radian - Set mode to Radian (default)",
    "Degree - Set mode to Degree",
    "Grad - Set mode to Grad",
    "TrigMode - returns mode 1, 2, or 3",
    "Sin(N) - Sine",
    "Cos(N) - Cosine",
    "Tan(N) - Tangent",
    "Asin(N) - Arc sine",
    "Acos(N) - Arc cosine",
    "Atan(N) - Arc tangent",
    "Sec(N) - Secant",
    "Csc(N) - Cosecant",
    "Cot(N) - Cotangent",
};
// The path nests under "Trig", and this group follows kTrig in kGroups. The hyperbolic submenu
// therefore comes after the plain trig captions.
constexpr const char* kHyperbolic[] = {
    "Sineh(N) - Hyperbolic sine",
    "Cosh(N) - Hyperbolic cosine",
    "Tanh(N) - Hyperbolic tangent",
    "Coth(N) - Hyperbolic cotangent",
    "Sech(N) - Hyperbolic secant",
    "Csch(N) - Hyperbolic cosecant",
    "Asinh(N) - Inverse hyperbolic sine",
    "Acosh(N) - Inverse hyperbolic cosine",
    "Atanh(N) - Inverse hyperbolic tangent",
    "Acoth)N) - Inverse hyperbolic cotangent",
    "Asech(N) - Inverse hyperbolic secant",
    "Acsch(N) - Inverse hyperbolic cosecant",
};
// Wrap and Lim are bounded at 127 per their descriptions. Wrap(130) = 130 Mod 128 = 2. The
// FitScale scale codes 0-8 stay in the description; only "FitScale(N, Type)" is inserted.
constexpr const char* kLimits[] = {
    "Min(A, B) - returns smallest; also: Min(A, B, C...etc.)",
    "Max(A,B) - returns largest; also: Max(A,  B, C...etc.)",
    "Wrap(N) - roll over 127: N Mod 128",
    "Lim(N) - Limit to 127, returns 127 if N > 127",
    "Edge(x, y, w, h, x2, y2, [x1=0], [y1=0]) - NSWE bits set if hit, 0=no hits",
    "FitScale(N, Type) - 0=none, 1=Maj, 2=Min, 3=Pent, 4=WTone, 5=5th+8ve, 6=8ve, 7=M.Triad, 8=m.Triad",
};
// Most captions start with the operator itself. "= - Returns True if equal" inserts "=", and "<> -
// ..." inserts "<>".
constexpr const char* kComparison[] = {
    "= - Returns True if equal: A = B",
    "<> - Returns True if not equal: A <> B",
    "< - Returns True if less: A < B",
    "<= - Returns True if less or equal: A <= B",
    "> - Returns True if greater: A > B",
    ">= - Returns True if greater or equal: A >= B",
    "IIF(Condition, ifTrue, ifFalse) - all parameters evalueated",
};
// The worked values follow from two's complement and the stated prefixes. Not(12) = -12 - 1 = -13.
// #b101 is 5 and #h1E is 30, and 00101 And 11110 = 00100 = 4. For Xor, 1001 Xor 0011 = 1010 = 10.
constexpr const char* kLogical[] = {
    "Not(N) - Bitwise NOT: Not(12) = -13",
    "And - bitwise AND: (#b101 And #h1E) = 4",
    "Or - Bitwise OR: (13 Or 6) = 15",
    "Xor - Bitwise Exclusive OR: (9 Xor 3) = 10",
    "Eqv - Bitwise Equivalence: (6 Eqv 9) = -16",
    "Imp - Bitwise Implication: (1 IMP 5) = -1",
};
// "Bit Manipulation" has no group of its own; it is formed by this group and the four width groups
// after it. Bit numbers run 0-31.
constexpr const char* kAnyBits[] = {
    "RBit(N, Bitnum) - Read bit in N at Bitnum (0-31)",
    "WBit(N, Bitnum, F) - Write F (0 or 1) to bit in N at Bitnum (0-31)",
    "TBit(N, Bitnum) Toggle bit in N at Bitnum (0-31)",
};
// Per the description, SHLM on 64 (only b6 set) moves b6 into cy and yields 0. RLM(64) moves b6
// round to b0 and yields 1. The separator splits the single-step forms from the X-bit forms.
constexpr const char* kBits7[] = {
    "SHLM(N) - Shift Left: b6.b5...b1.b0 -> b5.b4...b0.0  cy=b6",
    "SHRM(N) - Shift Right: b6.b5...b1.b0 -> 0.b6...b2.b1  cy=b0",
    "RLM(N) - Rotate Left: b6.b5...b1.b0 -> b5.b4...b0.b6",
    "RRM(N) - Rotate Right: b6.b5...b1.b0 -> b0.b6...b2.b1",
    "RCLM(N) - RL with Carry: b6.b5...b1.b0 -> b5.b4...b0.cy  cy=b6",
    "RCRM(N) - RR with Carry: b6.b5...b1.b0 -> cy.b6...b2.b1  cy=b0",
    "-",
    "SLXM(N, X) - Shift N Left by X bits: ms bits lost",
    "SRXM(N, X) - Shift N Right by X bits: ls bits lost",
    "RLXM(N, X) - Rotate N Left by X bits: ms bits -> ls bits; no bits lost",
    "RRXM(N,X) - Rotate N Right by X bits: ls bits -> ms bits; no bits lost",
};
// This has the same layout as the 7-bit group, with b7 as the top bit. Per the caption, RRB(1)
// moves b0 to b7 and yields 128.
constexpr const char* kBits8[] = {
    "SHLB(N) - Shift Left: b7.b6...b1.b0 -> b6.b5...b0.0  cy=b7",
    "SHRB(N) - Shift Right: b7.b6...b1.b0 -> 0.b7...b2.b1  cy=b0",
    "RLB(N) - Rotate Left: b7.b6...b1.b0 -> b6.b5...b0.b7",
    "RRB(N) - Rotate Right: b7.b6...b1.b0 -> b0.b7...b2.b1",
    "RCLB(N) - RL with Carry: b7.b6...b1.b0 -> b6.b5...b0.cy  cy=b7",
    "RCRB(N) - RR with Carry: b7.b6...b1.b0 -> cy.b7...b2.b1  cy=b0",
    "-",
    "SLXB(N, X) - Shift N Left by X bits: ms bits lost",
    "SRXB(N, X) - Shift N Right by X bits: ls bits lost",
    "RLXB(N, X) - Rotate N Left by X bits: ms bits -> ls bits; no bits lost",
    "RRXB(N,X) - Rotate N Right by X bits: ls bits -> ms bits; no bits lost",
};
// This is the same layout again, 16 bits wide. Per the caption, RLW(#h8000) moves b15 round to b0
// and yields 1.
constexpr const char* kBits16[] = {
    "SHLW(N) - Shift Left: b15.b14...b1.b0 -> b14.b13...b0.0  cy=b15",
    "SHRW(N) - Shift Right: b15.b14...b1.b0 -> 0.b15...b2.b1  cy=b0",
    "RLW(N) - Rotate Left: b15.b14...b1.b0 -> b14.b13...b0.b15",
    "RRW(N) - Rotate Right: b15.b14...b1.b0 -> b0.b15...b2.b1",
    "RCLW(N) - RL with Carry: b15.b14...b1.b0 -> b14.b13...b0.cy  cy=b15",
    "RCRW(N) - RR with Carry: b15.b14...b1.b0 -> cy.b15...b2.b1  cy=b0",
    "-",
    "SLXW(N, X) - Shift N Left by X bits: ms bits lost",
    "SRXW(N, X) - Shift N Right by X bits: ls bits lost",
    "RLXW(N, X) - Rotate N Left by X bits: ms bits -> ls bits; no bits lost",
    "RRXW(N,X) - Rotate N Right by X bits: ls bits -> ms bits; no bits lost",
};
// After the separator these captions run shift-left, rotate-left, shift-right, rotate-right. The
// other widths use shift, shift, rotate, rotate, and the menu follows each array's order.
constexpr const char* kBits32[] = {
    "SHLL(N) - Shift Left: b31.b30...b1.b0 -> b30.b29...b0.0  cy=b31",
    "SHRL(N) - Shift Right: b31.b30...b1.b0 -> 0.b31...b2.b1  cy=b0",
    "RLL(N) - Rotate Left: b31.b30...b1.b0 -> b30.b29...b0.b31",
    "RRL(N) - Rotate Right: b31.b30...b1.b0 -> b0.b31...b2.b1",
    "RCLL(N) - RL with Carry: b31.b30...b1.b0 -> b30.b29...b0.cy  cy=b31",
    "RCRL(N) - RR with Carry: b31.b30...b1.b0 -> cy.b31...b2.b1  cy=b0",
    "-",
    "SLXL(N, X) - Shift N Left by X bits: ms bits lost",
    "RLXL(N, X) - Rotate N Left by X bits: ms bits -> ls bits; no bits lost",
    "SRXL(N, X) - Shift N Right by X bits: ls bits lost",
    "RRXL(N,X) - Rotate N Right by X bits: ls bits -> ms bits; no bits lost",
};
// Per the descriptions, Loop(2, F1, F2) runs F1 and F2 three times (N+1). Case runs only the Nth
// of up to 30 slots. Ix and Jx count from 0.
constexpr const char* kFlow[] = {
    "Me - Current Fn slot: ( Me+1) = line below",
    "GoTo(Fn) - The module runs slot Fn from its next clock on",
    "Ex(Fn) - Exec slot Fn and return its value",
    "Switch( N , FnT , FnF ) - If N=0, exec FnF, else FnT; if FnT/F =0, do nothing",
    "Case( N , Fn , Fn , Fn , .... ) - Exec only Nth Fn; up to 30 Fns allowed",
    "List( Fn , Fn , Fn , ...) - Exec the listed Fns one after the other",
    "Loop( N , Fn , Fn , Fn , .... ) - Exec all Fns listed N+1 times",
    "Ix - 0 based Fn index of the currently running function (List & Loop)",
    "Jx - 0 based pass of the currently running Loop",
};
// The separators split the module's beat clock, the transport and absolute clocks, and the
// numbered clocks, timers and edge detectors. Each numbered set runs 0-9.
constexpr const char* kClocks[] = {
    "TSet( Duration , PerCentOn ) - Set the module's beat clock: duration code and percent on",
    "Tick( FnOn , FnOff ) - Exec FnOn on the beat, FnOff off the beat",
    "Clk - State of the module's beat clock",
    "MIDITick - True on each tick of the tempo clock",
    "-",
    "AutoStart(N) - Restart the clocks with the transport (1) or not (0)",
    "RunStop(F) - Show the Run/Stop button pressed (1) or released (0)",
    "SetAbsClkA(Msec) - Set the interval of absolute clock A",
    "SetAbsClkB(Msec) - Set the interval of absolute clock B",
    "-",
    "SetAClock(N, Msec) - Set toggling clock N (0-9) to a period of Msec",
    "AClock(N) - State of toggling clock N (0-9)",
    "SetTimer(N, Msec) - Start countdown timer N (0-9) for Msec",
    "Timer(N) - State of countdown timer N (0-9)",
    "Rising(OnOff, N) - True when OnOff turns on; edge detector N",
    "Falling(OnOff, N) - True when OnOff turns off; edge detector N",
};
// The OpenCOM caption is two adjacent literals, and the compiler joins them into one element. A
// comma between them would turn the description's tail into a separate item. The separator splits
// MIDI calls from serial port calls.
constexpr const char* kMidiCom[] = {
    "MIDICtrl(Port, Channel, CtrlNum, Value) - Send a controller",
    "MIDICtrlIn(Port, Channel, CtrlNum) - Last value of a controller received",
    "MIDIPoly(Port, Channel, KeyNum, Value) - Send poly key pressure",
    "MIDIPolyIn(Port, Channel, KeyNum) - Last poly key pressure received",
    "MIDIKeysOff(Port, Channel) - Turn off the keys held on the channel",
    "MIDIMsg(Port, Channel, Msg, Value1, Value2) - Send a MIDI message",
    "NRPNOut( Port, Chan, MSParm, LSParm, MSData, LSData, DoRPN ) - Send an NRPN (or RPN)",
    "NRPNIn( Port, Chan, MSParm, LSParm, DoRPN , EraseAfterRead) - Last NRPN (or RPN) value received",
    "-",
    "OpenCOM(COM, baud, \"parity\", bits, stop) - Open serial Com (1-4) port.  All params optional: COM=1, "
    "baud=9600, parity=\"N\", bits=8, stop=1",
    "CloseCOM(COM) - Close serial port COM",
    "SendCOM(COM, \"Any Text\") - Send the text to serial port COM",
    "GetCOM(TextVar, COM) - Characters received on COM into TextVar",
};
// "Tx0.(...)" sets a private text and "Tx0(VarName)" reads one. This mirrors the dotted setters of
// the Global and Private groups.
constexpr const char* kTextVariables[] = {
    "CRLF - Text variable holding a line break",
    "TAB - Text variable holding a tab",
    "LetStr(VarName, \"Any Text\") - Set text variable VarName to the text",
    "LetChr(VarName, N) - Set VarName to the character of code N",
    "LetNum(VarName, N, Key) - Set VarName to N as text",
    "LetJustify(VarName, \"Any Text\", Key, Field) - Set VarName to the text justified in Field",
    "LetTxtLine(VarName, TextSet, LineNumber) - Set VarName to a line of a text set",
    "TxtStoreX(Page, Index, \"Any Text\") - Store the text at Page, Index",
    "TxtFetchX(VarName, Page, Index) - Fetch the text at Page, Index into VarName",
    "Tx0.(\"any text\") - Set private text Tx0 (Tx0 to Tx9)",
    "Tx0(VarName) - Private text Tx0 (Tx0 to Tx9) into VarName",
    "ChrNum(\"Any Text\") - Code of the first character",
};
// GetFileName also appears in kFileLink, but with different arguments. The two captions give
// different prototypes, and each menu inserts its own.
constexpr const char* kTextSets[] = {
    "TxtOpen(TextSet, \"FileName\", Squeeze) - Read a text file into TextSet (0-9)",
    "TxtDelEmpty(N) - Delete the empty lines of text set N",
    "TxtWordList(DstTextSet, SrcTextSet, Line, Case) - The words of a line, one a line",
    "TxtHash(TextSet, Fold, Ordering) - Hash the lines of a text set",
    "TxtGetHash(TextSet, LineNumber) - Hash value of a line",
    "TxtHashFileSeq(mID, TextSet) - Hash values into File module mID",
    "TxtHashTable(Page, TextSet) - Hash values into table Page",
    "TxtInfoBox(mID, TextSet, Line) - Show a line in Info Box mID",
    "InfoBox(mID, \"Any Text\") - Show the text in Info Box mID",
    "SubStr(VarName, \"Any Text\",  Start,  NumChars) - Part of the text into VarName",
    "TxtNum(\"Any Text\") - Value of the number in the text",
    "SetFileNameList(\"Folder\", \"Ext\", List) - List the files of a folder with an extension",
    "GetFileName(VarName, Index, List) - File name Index of List into VarName",
    "GetInfoBox(VarName, mID) - Text of Info Box mID into VarName",
};
// This is the first group whose path begins with kGraphicsMenu, "UF Graphics". Every group from
// here to the end of kGroups sits under that top submenu. The PixFrame modes 1, 0 and -1 are
// listed only in its description.
constexpr const char* kGraphicsSetUp[] = {
    "PixMaxFrame - Highest picture frame number",
    "PixNumFrames(N) - Make N picture frames",
    "PixActive(N) - Draw on frame N",
    "PixOn - Show the active frame",
    "PixOff - Hide the active frame",
    "PixShow(N) - Show (1) or hide (0) the active frame",
    "PixAutoRepaint(n) - Repaint after every drawing (1) or not (0)",
    "PixRepaint - Repaint the active frame",
    "PixOnTop(N) - Keep the frame above other windows (1) or not (0)",
    "PixFill(Color) - Fill the frame with Color",
    "PixSize(Width, Height) - Size of the frame",
    "PixMove(x,y) - Place the frame on the screen",
    "PixLoad(N, \"name\", \"dir\", \"format\", Resize) - Load a picture file into frame N",
    "PixSave(N, \"name\", \"dir\", \"format\", Resize) - Save frame N to a picture file",
    "PixFrame(N) - N=1: resize frame to image; N=0: image to frame; N=-1: to frame, higher quality",
    "PixPalMake - Make the palettes",
    "PixPalShowl(Page) - Show palette Page",
    "PixPalFetch(Index, Page) - Color Index of palette Page",
    "PixPalStore(Color, Index, Page, [x, y]) - Store Color at Index of palette Page",
    "PixCreateGuide - Make the guide points",
    "PixLoadGuide - Load the guide points",
    "PixShowGuide(Page) - Show the guide points of Page",
    "PixGuideX(Index, Page) - X of guide point Index of Page",
    "PixGuideY(Index, Page) - Y of guide point Index of Page",
};
// The "(see ...)" notes point at the "Modes, Keys, etc." groups, whose code captions supply the
// DrawMode, PenStyle and Style arguments.
constexpr const char* kBasicDrawing[] = {
    "PixDrawMode(DrawMode) - Draw mode (see PixDrawMode)",
    "PixPenStyle(PenStyle) - Pen style (see PixPenStyle)",
    "PixPenWidth(Size) - Pen width",
    "PixPenColor(Color) - Pen color",
    "PixFillColor(Color) - Fill color",
    "PixFillStyle(Style) - Fill style (see PixFillStyle)",
    "PixDot(x,y,Symmetry) - Dot at x, y",
    "PixRDot(x,y) - Color of the dot at x, y",
    "PixLine(x1,y1,x2,y2, Symmetry) - Line from x1, y1 to x2, y2",
    "PixEllipse(left, top, width, height, Symmetry) - Ellipse in the box",
    "PixRect(left, top, width, height, Symmetry) - Rectangle",
};
// These three calls set and use the text style for PixText. The font name is inserted inside its
// quotes.
constexpr const char* kTextDrawing[] = {
    "PixText(X, Y, \"Text\") - Write the text at X, Y",
    "PixFont(\"Fontname\", size, bold, italic, underline, strikethrough) - Font of PixText",
    "PixFontColor(Color) - Color of PixText",
};
// PixShape's Shape argument takes the codes of the "Shapes" submenus, which run from 1000 to
// 11014. PixShadow draws no shadow when both depths are 0, per its description.
constexpr const char* kShapeDrawing[] = {
    "PixShadow(x-depth, y-depth, color) - shadow for shape. Set depth to 0 for none (default)",
    "PixShapeSet(BorderStyle, BackStyle, width, color) - Border and back of shapes",
    "PixShapeBand(BandStyle, width, HiliteColor, ShadowColor) - Band around shapes",
    "PixPatternSet(PixFillStyle, FgnColor, BkgColor) - Fill pattern of shapes",
    "PixShape(left, top, width, height, Shape, Symmetry) - Draw a shape (see Shapes)",
};
// The flags argument of PixCombine takes values from the four "Combine Types" groups.
constexpr const char* kFrameCombines[] = {
    "PixCopy(src) - Copy frame src to the active frame",
    "PixCombine(src, flags, Left, Top, Width, Height, srcTop, srcLeft) - Combine frame src (see Combine Types)",
    "PixUnderlay(src, flag) - Lay frame src under the active frame",
    "PixProtect(flag, color) - Protect the points of color from drawing",
};
// The stated ranges and defaults appear only in descriptions: sharpness -1000 to +1000 (500),
// gamma 0-20 (2.0), filter 0-32 (17). Filter 17 is FLT_LAPLACE_2 in kLaplace.
constexpr const char* kImageProcessing[] = {
    "Flip(n) - Flip the frame",
    "PixRotate(Angle, Color, Resize, Interpolation) - Rotate the frame",
    "PixShear(Angle, Color, Horiz) - Shear the frame",
    "PixClobber(Low, High) - Clobber the colors between Low and High",
    "PixEmboss(Direction, Depth) - Emboss",
    "PixMosaic(tilesize) - Mosaic",
    "PixOilify(tilesize) - Oil painting",
    "PixPosterize(levels) - Posterize",
    "PixSolarize(threshold) - Solarize",
    "PixSharpen(sharpness) - Sharpness: -1000 to +1000, default=500",
    "PixSoften(tilesize) - Soften",
    "PixGamma(value) - Value: 0-20, default=2.0",
    "PixIntensity(value) - Intensity",
    "PixContrast(value) - Contrast",
    "PixFilter(type) - Type: 0-32 (see Filter Types), default=17",
};
// PixMouse's Which codes 0-4 match UFOMouse in kModule; codes 5 and 6 add the picture coordinates.
constexpr const char* kGraphicsUtilities[] = {
    "RGB(R, G, B) - Color of Red, Green and Blue (0-255)",
    "pRed(Color) - Red part of Color",
    "pGreen(Color) - Green part of Color",
    "pBlue(Color) - Blue part of Color",
    "pSX, pSY - Size of a screen pixel, X and Y",
    "PixFrameWidth - Width of the active frame",
    "PixFrameHeight - Height of the active frame",
    "PixScreeneWidth - Width of the screen",
    "PixScreeneHeight - Height of the screen",
    "PixFreeze(N) - Freeze (1) or free (0) the frame's drawing",
    "PixMouse(Frame, Which) - 0=Flag, 1=Btn, 2=Shift, 3=X, 4=Y, 5=PicX, 6-PicY",
    "PixToolTip(\"Any Text\") - Tool tip of the active frame",
};
// The numbering is 1-16, as in kPenModes, but this group answers. Choosing "13 - COPY_PEN Pixel is
// the pen color" inserts "13".
constexpr const char* kDrawModes[] = {
    "1 - BLACKNESS Pixel is always black",
    "2 - NOT_MERGE PEN Inverse of MERGE_PEN",
    "3 - MASK_NOT_PEN Screen and the inverse of the pen",
    "4 - NOT_COPY_PEN Inverse of the pen color",
    "5 - MASK_PEN_NOT Pen and the inverse of the screen",
    "6 - INVERT Inverse of the screen color",
    "7 - XOR_PEN Pen Xor screen",
    "8 - NOT_MASK_PEN Inverse of MASK_PEN",
    "9 - MASK_PEN Pen And screen",
    "10 - NOT_XOR_PEN Inverse of XOR_PEN",
    "11 - NOP Screen unchanged",
    "12 - MERGE_NOT_PEN Screen Or the inverse of the pen",
    "13 - COPY_PEN Pixel is the pen color",
    "14 - MERGE_PEN_NOT Pen Or the inverse of the screen",
    "15 - MERGE_PEN Pen Or screen",
    "16 - WHITENESS Pixel is always white",
};
// Choosing "5 - TRANSPARENT" inserts "5". Several captions on one source line are still separate
// elements.
constexpr const char* kPenStyles[] = {
    "0 - SOLID", "1 - DASH", "2 - DOT", "3 - DASH_DOT", "4 - DASH_DOT_DOT", "5 - TRANSPARENT", "6 - INSIDE_SOLID",
};
// These codes 0-7 also serve PixPatternSet, whose first argument is named PixFillStyle.
constexpr const char* kFillStyles[] = {
    "0 - SOLID", "1 - TRANSPARENT", "2 - HORIZONTAL_LINE", "3 - VERTICAL_LINE",
    "4 - UPWARD_DIAGONAL", "5 - DOWNWARD_DIAGONAL", "6 - CROSS", "7 - DIAGONAL_CROSS",
};
// TRANSPARENT is 0 here but 5 in kPenStyles, so codes from one style list cannot be swapped for
// another.
constexpr const char* kBorderStyles[] = {
    "0 - TRANSPARENT", "1 - SOLID", "2 - DASH", "3 - DOT", "4 - DASHDOT", "5 - DASHDOTDOT",
};
// These codes 0-5 are for the BackStyle argument of PixShapeSet.
constexpr const char* kBackStyles[] = {
    "0 - TRANSPARENT", "1 - OPAQUE", "2 - TRANSLUCENT", "3 - TILED_IMAGE", "4 - TRANSLUCENT_TILED_IMAGE", "5 - GRADIENT",
};
// These codes 0-2 are for the BandStyle argument of PixShapeBand.
constexpr const char* kBandStyles[] = {"0 - OUTERSTYLE_NONE", "1 - OUTERSTYLE_INSET", "2 - OUTERSTYLE_RAISED"};
// The thousands give the shape family and the low digits the variant, e.g. 2001 is
// RECTANGLE_ROUNDED. The submenus are not in numeric order: triangles (5000s) come after ellipses
// (8000s).
constexpr const char* kBoxShapes[] = {
    "1000 - SQUARE", "1001 - SQUARE_ROUNDED", "2000 - RECTANGLE", "2001 - RECTANGLE_ROUNDED",
    "3000 - PARALLELOGRAM_L", "3001 - PARALLELOGRAM_R", "3002 - PARALLELOGRAM_T", "3003 - PARALLELOGRAM_B",
    "4000 - TRAPEZOID_L", "4001 - TRAPEZOID_R", "4002 - TRAPEZOID_T", "4003 - TRAPEZOID_B",
};
// The suffix gives whole, quarter, half and three-quarter variants, with the corner or side in the
// name. The codes run 7000-7012.
constexpr const char* kCircleShapes[] = {
    "7000 - CIRCLE", "7001 - CIRCLE_90_LT", "7002 - CIRCLE_90_LB", "7003 - CIRCLE_90_RT", "7004 - CIRCLE_90_RB",
    "7005 - CIRCLE_180_L", "7006 - CIRCLE_180_R", "7007 - CIRCLE_180_T", "7008 - CIRCLE_180_B",
    "7009 - CIRCLE_270_LT", "7010 - CIRCLE_270_LB", "7011 - CIRCLE_270_RT", "7012 - CIRCLE_270_RB",
};
// This is the circle layout shifted by 1000. 8005 ELLIPSE_180_L matches 7005 CIRCLE_180_L.
constexpr const char* kEllipseShapes[] = {
    "8000 - ELLIPSE", "8001 - ELLIPSE_90_LT", "8002 - ELLIPSE_90_LB", "8003 - ELLIPSE_90_RT", "8004 - ELLIPSE_90_RB",
    "8005 - ELLIPSE_180_L", "8006 - ELLIPSE_180_R", "8007 - ELLIPSE_180_T", "8008 - ELLIPSE_180_B",
    "8009 - ELLIPSE_270_LT", "8010 - ELLIPSE_270_LB", "8011 - ELLIPSE_270_RT", "8012 - ELLIPSE_270_RB",
};
// There are four codes for each of equilateral, isosceles and right triangles. The first two kinds
// are keyed by side (L, R, T, B), right triangles by corner.
constexpr const char* kTriangleShapes[] = {
    "5000 - TRIANGLE_EQUILATERAL_L", "5001 - TRIANGLE_EQUILATERAL_R", "5002 - TRIANGLE_EQUILATERAL_T",
    "5003 - TRIANGLE_EQUILATERAL_B", "5004 - TRIANGLE_ISOSCELES_L", "5005 - TRIANGLE_ISOSCELES_R",
    "5006 - TRIANGLE_ISOSCELES_T", "5007 - TRIANGLE_ISOSCELES_B", "5008 - TRIANGLE_RIGHT_LT",
    "5009 - TRIANGLE_RIGHT_LB", "5010 - TRIANGLE_RIGHT_RT", "5011 - TRIANGLE_RIGHT_RB",
};
// Three code families share this submenu: 6000s for polygons, 9000s for stars, and 10000s for
// crosses.
constexpr const char* kPolygonShapes[] = {
    "6000 - OCTAGON", "6001 - DIAMOND", "6002 - PENTAGON", "6003 - HEXAGON", "6004 - LINE", "6005 - REGION",
    "9000 - STAR4", "9001 - STAR5", "9002 - STAR8", "9003 - STAR16", "9004 - STAR24", "9005 - STAR32",
    "10000 - CROSS_SMALL", "10001 - CROSS_MEDIUM", "10002 - CROSS_LARGE",
};
// The codes run 11000-11014. The digit after ARROW gives the number of heads, and the letters give
// their sides.
constexpr const char* kArrowShapes[] = {
    "11000 - ARROW_L", "11001 - ARROW_R", "11002 - ARROW_T", "11003 - ARROW_B",
    "11004 - ARROW2_L_AND_R", "11005 - ARROW2_T_AND_B", "11006 - ARROW2_L_AND_T", "11007 - ARROW2_L_AND_B",
    "11008 - ARROW2_R_AND_T", "11009 - ARROW2_R_AND_B", "11010 - ARROW3_L_AND_T_AND_R",
    "11011 - ARROW3_T_AND_R_AND_B", "11012 - ARROW3_L_AND_B_AND_R", "11013 - ARROW3_L_AND_T_AND_B",
    "11014 - ARROW4_L_AND_T_AND_R_AND_B",
};
// The Combine Types values sit in separate bit ranges: source 0-3, destination 16-48, operation
// 256-2816, result 4096-12288. So one from each group adds without overlap, e.g. 1 + 16 + 256 +
// 4096 = 4369.
constexpr const char* kSourceGroup[] = {"0 - CB_SRC_NOP", "1 - CB_SRC_NOT", "2 - CB_SRC_0", "3 - CB_SRC_1"};
// The values are multiples of 16, up to 48 (3 × 16), so they fill bits 4-5 only.
constexpr const char* kDestinationGroup[] = {"0 - CB_DST_NOP", "16 - CB_DST_NOT", "32 - CB_DST_0", "48 - CB_DST_1"};
// The values are multiples of 256, up to 2816 (11 × 256), so they stay below 4096 in bits 8-11.
constexpr const char* kOperationGroup[] = {
    "0 - CB_OP_AND", "256 - CB_OP_OR", "512 - CB_OP_XOR", "768 - CB_OP_ADD", "1024 - CB_OP_SUBSRC",
    "1280 - CB_OP_SUBDST", "1536 - CB_OP_MUL", "1792 - CB_OP_DIVSRC", "2048 - CB_OP_DIVDST", "2304 - CB_OP_AVG",
    "2560 - CB_OP_MIN", "2816 - CB_OP_MAX",
};
// The values are multiples of 4096, up to 12288 (3 × 4096), in bits 12-13.
constexpr const char* kResultGroup[] = {"0 - CB_RES_NOP", "4096 - CB_RES_NOT", "8192 - CB_RES_0", "12288 - CB_RES_1"};
// The directions go clockwise from N. Gradient uses the same order shifted by 8, so E is 2 here
// and 10 there.
constexpr const char* kEmboss[] = {
    "0 - FLT_EMBOSS_N", "1 - FLT_EMBOSS_NE", "2 - FLT_EMBOSS_E", "3 - FLT_EMBOSS_SE",
    "4 - FLT_EMBOSS_S", "5 - FLT_EMBOSS_SW", "6 - FLT_EMBOSS_W", "7 - FLT_EMBOSS_NW",
};
// This is the emboss order plus 8, codes 8-15.
constexpr const char* kGradient[] = {
    "8 - FLT_GRADIENT_N", "9 - FLT_GRADIENT_NE", "10 - FLT_GRADIENT_E", "11 - FLT_GRADIENT_SE",
    "12 - FLT_GRADIENT_S", "13 - FLT_GRADIENT_SW", "14 - FLT_GRADIENT_W", "15 - FLT_GRADIENT_NW",
};
// These are codes 16-21. 17 is the PixFilter default stated in kImageProcessing.
constexpr const char* kLaplace[] = {
    "16 - FLT_LAPLACE_1", "17 - FLT_LAPLACE_2", "18 - FLT_LAPLACE_3",
    "19 - FLT_LAPLACE_DIAG", "20 - FLT_LAPLACE_HORZ", "21 - FLT_LAPLACE_VERT",
};
// These are codes 22-28, continuing straight on from the Laplacian group.
constexpr const char* kEdge[] = {
    "22 - FLT_SOBEL_HORZ", "23 - FLT_SOBEL_VERT", "24 - FLT_PREWITT_HORZ", "25 - FLT_PREWITT_VERT",
    "26 - FLT_SHIFTDIFF_DIAG", "27 - FLT_SHIFTDIFF_HORZ", "28 - FLT_SHIFTDIFF_VERT",
};
// These are codes 29-32. With the four groups above, the Filter Types cover 0-32 with no gap,
// matching PixFilter's stated range.
constexpr const char* kLineSegment[] = {
    "29 - FLT_LINESEG_HORZ", "30 - FLT_LINESEG_VERT", "31 - FLT_LINESEG_LTOR", "32 - FLT_LINESEG_RTOL",
};

// The menu is built in this order. Each '|' step in a path is one submenu level, so "Shapes",
// "Combine Types" and "Filter Types" exist only through their children's paths. The aggregate
// fields are path, answers, items. Each span takes its length from its array, so adding a caption
// needs no count. A new group must come after the first group of its parent path to land in that
// parent.
constexpr ReferenceGroup kGroups[] = {
    {"Variables|Global", true, kGlobal},
    {"Variables|Private", true, kPrivate},
    {"Variables| Read Only", true, kReadOnly},
    {"Variables|Constants", true, kConstants},
    {"Variables|File/Link", true, kFileLink},
    {"Random", true, kRandom},
    {"Module", true, kModule},
    {"Module|UF Module LEDs", true, kLeds},
    {"Module|Sequencer Cell Access|Table and File", true, kTableFile},
    {"Module|Sequencer Cell Access|Matrix Sequencers", true, kMatrix},
    {"Module|Image Module Pixels", true, kImagePixels},
    {"Module|Image Module Pixels|Pen Modes for Image Modules", false, kPenModes},
    {"Math", true, kMath},
    {"Powers", true, kPowers},
    {"Trig", true, kTrig},
    {"Trig|Hyperbolic Trig Functions", true, kHyperbolic},
    {"Limits", true, kLimits},
    {"Comparison", true, kComparison},
    {"Logical", true, kLogical},
    {"Bit Manipulation|Any Bits", true, kAnyBits},
    {"Bit Manipulation|MIDI (7-bit)", true, kBits7},
    {"Bit Manipulation|Byte (8-bit)", true, kBits8},
    {"Bit Manipulation|Word (16-bit)", true, kBits16},
    {"Bit Manipulation|Long (32-bit)", true, kBits32},
    {"Flow Control", true, kFlow},
    {"Clocks", true, kClocks},
    {"MIDI/COM", true, kMidiCom},
    {"Text Variables", true, kTextVariables},
    {"Text Sets", true, kTextSets},
    {"UF Graphics|Graphics Set Up", true, kGraphicsSetUp},
    {"UF Graphics|Basic Drawing", true, kBasicDrawing},
    {"UF Graphics|Text Drawing", true, kTextDrawing},
    {"UF Graphics|Shape Drawing", true, kShapeDrawing},
    {"UF Graphics|Frame Combines", true, kFrameCombines},
    {"UF Graphics|Image Processing", true, kImageProcessing},
    {"UF Graphics|Utilities, etc.", true, kGraphicsUtilities},
    {"UF Graphics|Modes, Keys, etc.|PixDrawMode", true, kDrawModes},
    {"UF Graphics|Modes, Keys, etc.|PixPenStyle", true, kPenStyles},
    {"UF Graphics|Modes, Keys, etc.|PixFillStyle", true, kFillStyles},
    {"UF Graphics|Modes, Keys, etc.|Shape BorderStyle", true, kBorderStyles},
    {"UF Graphics|Modes, Keys, etc.|Shape BackStyle", true, kBackStyles},
    {"UF Graphics|Modes, Keys, etc.|Shape BandStyle", true, kBandStyles},
    {"UF Graphics|Modes, Keys, etc.|Shapes|Box Shapes", true, kBoxShapes},
    {"UF Graphics|Modes, Keys, etc.|Shapes|Circle Shapes", true, kCircleShapes},
    {"UF Graphics|Modes, Keys, etc.|Shapes|Ellipse Shapes", true, kEllipseShapes},
    {"UF Graphics|Modes, Keys, etc.|Shapes|Triangle Shapes", true, kTriangleShapes},
    {"UF Graphics|Modes, Keys, etc.|Shapes|Misc Polygon Shapes", true, kPolygonShapes},
    {"UF Graphics|Modes, Keys, etc.|Shapes|Arrow Shapes", true, kArrowShapes},
    {"UF Graphics|Modes, Keys, etc.|Combine Types|Source Group", true, kSourceGroup},
    {"UF Graphics|Modes, Keys, etc.|Combine Types|Destination Group", true, kDestinationGroup},
    {"UF Graphics|Modes, Keys, etc.|Combine Types|Operation Group", true, kOperationGroup},
    {"UF Graphics|Modes, Keys, etc.|Combine Types|Result Group", true, kResultGroup},
    {"UF Graphics|Modes, Keys, etc.|Filter Types|Emboss", true, kEmboss},
    {"UF Graphics|Modes, Keys, etc.|Filter Types|Gradient directional filter", true, kGradient},
    {"UF Graphics|Modes, Keys, etc.|Filter Types|Laplacian line detection", true, kLaplace},
    {"UF Graphics|Modes, Keys, etc.|Filter Types|Edge detection", true, kEdge},
    {"UF Graphics|Modes, Keys, etc.|Filter Types|Line segment line detection", true, kLineSegment},
};

}  // namespace

// The returned span views the static kGroups array itself, not a copy. Its size is the number of
// entries above, and it stays valid for the whole run.
std::span<const ReferenceGroup> referenceGroups() { return kGroups; }

}  // namespace veltmark::userfunc
