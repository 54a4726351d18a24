/*
 * Holds the fixed catalogue of module types and the lists that order them, and hands them out
 * through read-only accessors. Each row of kTypes describes one type: name, instance prefix,
 * flags, tick phase, menu group, caption and file table slot. Row position must follow TypeId
 * numbering because typeInfo indexes by id. Four order arrays give the sequence for the Source,
 * Processing, Display and Output tick phases, and one array per menu group lists that group's
 * members, all tied together by kModulesMenu. The same facts are stored twice, in the row columns
 * and in the arrays, so adding or moving a type means editing both. Everything is constant
 * namespace-scope data that no function here changes, so the returned spans and pointers stay
 * valid for the whole run.
 */
#include "engine/TypeRegistry.h"

#include <algorithm>

namespace veltmark {
namespace {

// clang-format off
const TypeInfo kTypes[] = {
//   id                      name             prefix        2dig   blk  tick              relink reset  snaps  menu            caption                  file slot
    {TypeId::Accum,          "Accum",         "Accu-",      false, 89,  Tick::Processing, true,  true,  true,  Menu::Events,   "Accumulate",            {FileTable::Old, 95}},
    {TypeId::Add,            "Add",           "Add-",       false, 26,  Tick::Processing, true,  true,  true,  Menu::Math,     "Add",                   {FileTable::Old, 0}},
    {TypeId::Add2,           "Add2",          "Add2-",      false, 175, Tick::Processing, true,  true,  true,  Menu::Math,     "Add2",                  {FileTable::New, 62}},
    {TypeId::AddDiv,         "AddDiv",        "AddDv-",     false, 133, Tick::Processing, true,  true,  true,  Menu::Math,     "AddDiv",                {FileTable::New, 14}},
    {TypeId::Arpeg,          "Arpeg",         "Arpeg-",     false, 109, Tick::Processing, true,  true,  true,  Menu::Clocks,   "Arpeggio",              {FileTable::Old, 117}},
    {TypeId::Free,           "Free",          "Free-",      false, 177, Tick::Processing, true,  true,  true,  Menu::Clocks,   "Free Run",              {FileTable::New, 64}},
    {TypeId::Ball,           "Ball",          "Ball-",      false, 61,  Tick::Processing, false, false, true,  Menu::Clocks,   "Ball",                  {FileTable::Old, 66}},
    {TypeId::BallCtrl,       "BallCtrl",      "BallCtrl-",  false, -1,  Tick::Processing, true,  true,  true,  Menu::Clocks,   "Ball Ctrl",             {FileTable::Old, 123}},
    {TypeId::Bar,            "Bar",           "Bar-",       false, 44,  Tick::Source,     false, false, true,  Menu::Values,   "Bar",                   {FileTable::Old, 1}},
    {TypeId::BioFlag,        "BioFlag",       "BioFlag-",   false, 113, Tick::Processing, true,  true,  true,  Menu::Files,    "Bio Flags",             {FileTable::Old, 122}},
    {TypeId::BioSeq,         "BioSeq",        "BioSq-",     false, 112, Tick::Processing, true,  true,  true,  Menu::Files,    "Bio Sequencer",         {FileTable::Old, 121}},
    {TypeId::Bits,           "Bits",          "Bits-",      false, -1,  Tick::Display,    true,  true,  true,  Menu::Display,  "Bits",                  {FileTable::Old, 77}},
    {TypeId::Bounds,         "Bounds",        "Bounds-",    false, 34,  Tick::Processing, true,  true,  true,  Menu::Process,  "Bounds",                {FileTable::Old, 2}},
    {TypeId::Button,         "Button",        "Button-",    false, 69,  Tick::Source,     false, false, true,  Menu::Values,   "Button",                {FileTable::Old, 3}},
    {TypeId::Carry,          "Carry",         "Carry-",     false, 131, Tick::Processing, false, true,  true,  Menu::Math,     "Carry",                 {FileTable::New, 12}},
    {TypeId::Chain,          "Chain",         "Chain-",     false, -1,  Tick::Output,     true,  true,  true,  Menu::Files,    "Chain",                 {FileTable::Old, 120}},
    {TypeId::Chaos,          "Chaos",         "Chaos-",     false, 105, Tick::Processing, true,  true,  true,  Menu::Fractals, "Chaos",                 {FileTable::Old, 111}},
    {TypeId::Clock,          "Clock",         "Clock-",     false, 2,   Tick::Processing, true,  true,  true,  Menu::Clocks,   "Clock",                 {FileTable::Old, 4}},
    {TypeId::Corupt,         "Corupt",        "Crupt-",     false, 114, Tick::Processing, true,  true,  true,  Menu::Random,   "Corruption",            {FileTable::Old, 124}},
    {TypeId::Counter,        "Counter",       "Countr-",    false, 3,   Tick::Processing, true,  true,  true,  Menu::Clocks,   "Counter",               {FileTable::Old, 6}},
    {TypeId::DLTap,          "DLTap",         "DLTap-",     false, 94,  Tick::Processing, true,  true,  true,  Menu::Events,   "Delay Tap",             {FileTable::Old, 100}},
    {TypeId::Delay,          "Delay",         "Delay-",     false, 45,  Tick::Processing, true,  true,  true,  Menu::Events,   "Delay",                 {FileTable::Old, 7}},
    {TypeId::Diff,           "Diff",          "Diff-",      false, 99,  Tick::Processing, true,  true,  true,  Menu::Events,   "Difference",            {FileTable::Old, 105}},
    {TypeId::Div,            "Div",           "Div-",       false, 24,  Tick::Processing, true,  true,  true,  Menu::Math,     "Divide",                {FileTable::Old, 8}},
    {TypeId::Flip,           "Flip",          "Flip-",      false, 70,  Tick::Processing, true,  true,  true,  Menu::Logic,    "Flip",                  {FileTable::Old, 74}},
    {TypeId::FracOut,        "FracOut",       "FracOut-",   false, 103, Tick::Processing, true,  true,  true,  Menu::Fractals, "Frac Out",              {FileTable::Old, 109}},
    {TypeId::Fractal,        "Fractal",       "Fractal-",   false, 100, Tick::Processing, true,  true,  true,  Menu::Fractals, "Fractal",               {FileTable::Old, 108}},
    {TypeId::FunGen,         "FunGen",        "FGen-",      false, 95,  Tick::Processing, true,  true,  true,  Menu::Fractals, "Func Gen",              {FileTable::Old, 101}},
    {TypeId::GHold,          "GHold",         "GHold-",     false, 130, Tick::Processing, true,  true,  true,  Menu::Logic,    "GHold",                 {FileTable::New, 11}},
    {TypeId::Gates,          "Gates",         "Gates-",     false, 84,  Tick::Processing, true,  true,  true,  Menu::Logic,    "Gates",                 {FileTable::Old, 89}},
    {TypeId::Gatex08,        "Gatex08",       "Pattern08-", false, 119, Tick::Processing, true,  true,  true,  Menu::Patterns, "Pattern08",             {FileTable::New, 0}},
    {TypeId::Gatex16,        "Gatex16",       "Pattern16-", false, 120, Tick::Processing, true,  true,  true,  Menu::Patterns, "Pattern16",             {FileTable::New, 1}},
    {TypeId::Gatex32,        "Gatex32",       "Pattern32-", false, 121, Tick::Processing, true,  true,  true,  Menu::Patterns, "Pattern32",             {FileTable::New, 2}},
    {TypeId::HiLo,           "HiLo",          "HiLo-",      false, 106, Tick::Processing, true,  true,  true,  Menu::Events,   "Hi / Low",              {FileTable::Old, 112}},
    {TypeId::Imagex,         "Imagex",        "Image-",     false, 101, Tick::Processing, true,  true,  true,  Menu::Fractals, "Image",                 {FileTable::Old, 106}},
    {TypeId::ImgOut,         "ImgOut",        "ImgOut-",    false, 102, Tick::Processing, true,  true,  true,  Menu::Fractals, "Image Out",             {FileTable::Old, 107}},
    {TypeId::UCalc0,         "UCalc0",        "ULR-",       true,  167, Tick::Processing, false, true,  true,  Menu::UserFunc, "ULR - Row LEDs",        {FileTable::New, 46}},
    {TypeId::UCalc1,         "UCalc1",        "UC1-",       true,  168, Tick::Processing, true,  true,  true,  Menu::UserFunc, "UC1 - Clock + 1 In",    {FileTable::New, 47}},
    {TypeId::UCalc2,         "UCalc2",        "UF2-",       true,  169, Tick::Processing, true,  true,  true,  Menu::UserFunc, "UF2 - Fixed 2 Ins",     {FileTable::New, 48}},
    {TypeId::UCalc3,         "UCalc3",        "UCV-",       true,  170, Tick::Processing, true,  true,  true,  Menu::UserFunc, "UCV - Clk+ 0-4 Ins",    {FileTable::New, 49}},
    {TypeId::UCalc4,         "UCalc4",        "UFV-",       true,  171, Tick::Processing, true,  true,  true,  Menu::UserFunc, "UFV - 0-4  Ins",        {FileTable::New, 50}},
    {TypeId::UCalc5,         "UCalc5",        "UFX-",       true,  138, Tick::Processing, true,  true,  true,  Menu::UserFunc, "UFX - Extended",        {FileTable::New, 25}},
    {TypeId::UCalc6,         "UCalc6",        "ULM-",       true,  151, Tick::Processing, true,  true,  true,  Menu::UserFunc, "ULM - Matrix LEDs",     {FileTable::New, 51}},
    {TypeId::UCalc7,         "UCalc7",        "UFO-",       true,  152, Tick::Processing, false, true,  true,  Menu::UserFunc, "UFO - Output Only",     {FileTable::New, 53}},
    {TypeId::UCalcXC,        "UCalcXC",       "UCVX-",      true,  153, Tick::Processing, true,  true,  true,  Menu::UserFunc, "UCXV - Clk+ 0-16 Ins",  {FileTable::New, 57}},
    {TypeId::UCalcXV,        "UCalcXV",       "UFVX-",      true,  154, Tick::Processing, true,  true,  true,  Menu::UserFunc, "UFXV - 0-16 Ins",       {FileTable::New, 58}},
    {TypeId::Info,           "Info",          "InfoBox-",   false, -1,  Tick::Source,     false, false, false, Menu::Display,  "Info Box",              {FileTable::Old, 62}},
    {TypeId::InfoPic,        "InfoPic",       "InfoPic-",   false, -1,  Tick::Source,     false, false, false, Menu::Display,  "Info Picture",          {FileTable::New, 59}},
    {TypeId::Invert,         "Invert",        "Invert-",    false, 72,  Tick::Processing, true,  true,  true,  Menu::Logic,    "Invert",                {FileTable::Old, 76}},
    {TypeId::Keybd,          "Keybd",         "Keybd-",     false, 86,  Tick::Source,     false, false, true,  Menu::Values,   "Keyboard",              {FileTable::Old, 92}},
    {TypeId::Kicker,         "Kicker",        "Kicker-",    false, 79,  Tick::Processing, true,  true,  true,  Menu::Events,   "Kicker",                {FileTable::Old, 84}},
    {TypeId::Matrix4x4,      "Matrix4x4",     "Mat4x4-",    false, 148, Tick::Processing, true,  true,  true,  Menu::Matrix,   "Matrix4x4",             {FileTable::New, 35}},
    {TypeId::Matrix8x4,      "Matrix8x4",     "Mat8x4-",    false, 146, Tick::Processing, true,  true,  true,  Menu::Matrix,   "Matrix8x4",             {FileTable::New, 33}},
    {TypeId::Matrix8x8,      "Matrix8x8",     "Mat8x8-",    false, 144, Tick::Processing, true,  true,  true,  Menu::Matrix,   "Matrix8x8",             {FileTable::New, 31}},
    {TypeId::Matrix16x4,     "Matrix16x4",    "Mat16x4-",   false, 142, Tick::Processing, true,  true,  true,  Menu::Matrix,   "Matrix16x4",            {FileTable::New, 29}},
    {TypeId::Matrix16x8,     "Matrix16x8",    "Mat16x8-",   false, 140, Tick::Processing, true,  true,  true,  Menu::Matrix,   "Matrix16x8",            {FileTable::New, 27}},
    {TypeId::Matrix12x8,     "Matrix12x8",    "Mat12x8-",   false, 172, Tick::Processing, true,  true,  true,  Menu::Matrix,   "Matrix12x8",            {FileTable::New, 52}},
    {TypeId::MOut4x4,        "MOut4x4",       "MOut4x4-",   false, 149, Tick::Processing, true,  true,  true,  Menu::Matrix,   "M.Out4x4",              {FileTable::New, 36}},
    {TypeId::MOut8x4,        "MOut8x4",       "MOut8x4-",   false, 147, Tick::Processing, true,  true,  true,  Menu::Matrix,   "M.Out8x4",              {FileTable::New, 34}},
    {TypeId::MOut8x8,        "MOut8x8",       "MOut8x8-",   false, 145, Tick::Processing, true,  true,  true,  Menu::Matrix,   "M.Out8x8",              {FileTable::New, 32}},
    {TypeId::MOut16x4,       "MOut16x4",      "MOut16x4-",  false, 143, Tick::Processing, true,  true,  true,  Menu::Matrix,   "M.Out16x4",             {FileTable::New, 30}},
    {TypeId::MOut16x8,       "MOut16x8",      "MOut16x8-",  false, 141, Tick::Processing, true,  true,  true,  Menu::Matrix,   "M.Out16x8",             {FileTable::New, 28}},
    {TypeId::MOut12x8,       "MOut12x8",      "MOut12x8-",  false, 150, Tick::Processing, true,  true,  true,  Menu::Matrix,   "MOut12x8",              {FileTable::New, 37}},
    {TypeId::Knob2,          "Knob2",         "Knob02-",    false, 4,   Tick::Processing, true,  true,  true,  Menu::Knobs,    "Knob2",                 {FileTable::Old, 15}},
    {TypeId::Knob4,          "Knob4",         "Knob04-",    false, 5,   Tick::Processing, true,  true,  true,  Menu::Knobs,    "Knob4",                 {FileTable::Old, 16}},
    {TypeId::Knob8,          "Knob8",         "Knob08-",    false, 6,   Tick::Processing, true,  true,  true,  Menu::Knobs,    "Knob8",                 {FileTable::Old, 17}},
    {TypeId::Knob12,         "Knob12",        "Knob12-",    false, 163, Tick::Processing, true,  true,  true,  Menu::Knobs,    "Knob12",                {FileTable::New, 42}},
    {TypeId::Knob16,         "Knob16",        "Knob16-",    false, 7,   Tick::Processing, true,  true,  true,  Menu::Knobs,    "Knob16",                {FileTable::Old, 14}},
    {TypeId::Knob24,         "Knob24",        "Knob24-",    false, 164, Tick::Processing, true,  true,  true,  Menu::Knobs,    "Knob24",                {FileTable::New, 43}},
    {TypeId::Latest,         "Latest",        "Latest-",    false, 41,  Tick::Processing, true,  true,  true,  Menu::Switch,   "Latest",                {FileTable::Old, 18}},
    {TypeId::Level,          "Level",         "Level-",     false, 33,  Tick::Processing, true,  true,  true,  Menu::Process,  "Level",                 {FileTable::Old, 19}},
    {TypeId::LogiAND,        "LogiAND",       "AND-",       false, 29,  Tick::Processing, true,  true,  true,  Menu::Logic,    "AND",                   {FileTable::Old, 20}},
    {TypeId::LogiEQ0,        "LogiEQ0",       "NOT-",       false, 31,  Tick::Processing, true,  true,  true,  Menu::Logic,    "NOT",                   {FileTable::Old, 21}},
    {TypeId::LogiNE0,        "LogiNE0",       "Num2G-",     false, 32,  Tick::Processing, true,  true,  true,  Menu::Logic,    "Num2G",                 {FileTable::Old, 22}},
    {TypeId::LogiOR,         "LogiOR",        "OR-",        false, 28,  Tick::Processing, true,  true,  true,  Menu::Logic,    "OR",                    {FileTable::Old, 23}},
    {TypeId::LogiXOR,        "LogiXOR",       "XOR-",       false, 30,  Tick::Processing, true,  true,  true,  Menu::Logic,    "XOR",                   {FileTable::Old, 24}},
    {TypeId::MIDICCIn,       "MIDICCIn",      "CCIn-",      false, 73,  Tick::Source,     false, false, true,  Menu::MIDI,     "Ctrl Change In",        {FileTable::Old, 78}},
    {TypeId::MIDIPPIn,       "MIDIPPIn",      "PPIn-",      false, 62,  Tick::Source,     false, false, true,  Menu::MIDI,     "Poly Press In",         {FileTable::New, 56}},
    {TypeId::MIDIChan,       "MIDIChan",      "ChanOut-",   false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "Chan Out",              {FileTable::Old, 49}},
    {TypeId::MIDICtrl,       "MIDICtrl",      "CtrlOut-",   false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "Ctrl Change Out",       {FileTable::Old, 26}},
    {TypeId::MIDIPoly,       "MIDIPoly",      "PolyOut-",   false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "Poly Press Out",        {FileTable::New, 55}},
    {TypeId::MIDIFile,       "MIDIFile",      "MIDIFile-",  true,  82,  Tick::Processing, true,  true,  true,  Menu::Files,    "MIDI File",             {FileTable::New, 15}},
    {TypeId::MIDIFileSlave,  "MIDIFileSlave", "MIDISlave-", true,  83,  Tick::Processing, false, true,  true,  Menu::Files,    "MIDI File Slave",       {FileTable::New, 16}},
    {TypeId::MIDIKey,        "MIDIKey",       "KeyOut-",    false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "Key Out",               {FileTable::Old, 50}},
    {TypeId::MIDIKeyNum,     "MIDIKeyNum",    "KeyNum-",    false, 76,  Tick::Source,     false, false, true,  Menu::MIDI,     "Key Number",            {FileTable::Old, 81}},
    {TypeId::MIDIKeyVel,     "MIDIKeyVel",    "KeyVel-",    false, 77,  Tick::Source,     false, false, true,  Menu::MIDI,     "Key Velocity",          {FileTable::Old, 82}},
    {TypeId::MIDIPBIn,       "MIDIPBIn",      "PBIn-",      false, 129, Tick::Source,     false, false, true,  Menu::MIDI,     "Pitch Bend In",         {FileTable::New, 10}},
    {TypeId::MIDIPBend,      "MIDIPBend",     "PBend-",     false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "Pitch Bend",            {FileTable::Old, 80}},
    {TypeId::MIDIPCIn,       "MIDIPCIn",      "PCIn-",      false, 74,  Tick::Source,     false, false, true,  Menu::MIDI,     "Prog Change In",        {FileTable::Old, 79}},
    {TypeId::MIDIVoice,      "MIDIVoice",     "Voice-",     false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "MIDI Voice",            {FileTable::Old, 63}},
    {TypeId::MIDITone,       "MIDITone",      "Tone-",      false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "MIDI Tone",             {FileTable::New, 23}},
    {TypeId::Mask,           "Mask",          "Mask-",      false, 60,  Tick::Processing, true,  true,  true,  Menu::Logic,    "Mask",                  {FileTable::Old, 65}},
    {TypeId::Meter,          "Meter",         "Meter-",     false, -1,  Tick::Display,    true,  true,  true,  Menu::Display,  "Meter",                 {FileTable::Old, 25}},
    {TypeId::Minus,          "Minus",         "Minus-",     false, 27,  Tick::Processing, true,  true,  true,  Menu::Math,     "Minus",                 {FileTable::Old, 27}},
    {TypeId::Mixer,          "Mixer",         "Mixer-",     false, 36,  Tick::Processing, true,  true,  true,  Menu::Process,  "Mixer",                 {FileTable::Old, 28}},
    {TypeId::Modu,           "Modu",          "Modu-",      false, 25,  Tick::Processing, true,  true,  true,  Menu::Math,     "Modulus",               {FileTable::Old, 29}},
    {TypeId::MouseOut,       "MouseOut",      "Mouse-",     false, 108, Tick::Processing, false, true,  true,  Menu::Values,   "Mouse Out",             {FileTable::Old, 116}},
    {TypeId::Mousexy,        "Mousexy",       "",           false, -1,  Tick::Source,     false, false, true,  Menu::Values,   "Mouse Pad",             {FileTable::Old, 115}},
    {TypeId::MulDiv,         "MulDiv",        "MulDiv-",    false, 132, Tick::Processing, true,  true,  true,  Menu::Math,     "MulDiv",                {FileTable::New, 13}},
    {TypeId::MulAdd,         "MulAdd",        "MulAdd-",    false, 174, Tick::Processing, true,  true,  true,  Menu::Math,     "MulAdd",                {FileTable::New, 61}},
    {TypeId::Mult,           "Mult",          "Mult-",      false, 23,  Tick::Processing, true,  true,  true,  Menu::Math,     "Multiply",              {FileTable::Old, 30}},
    {TypeId::Notes,          "Notes",         "Note-",      false, 43,  Tick::Source,     false, false, true,  Menu::Values,   "Note",                  {FileTable::Old, 31}},
    {TypeId::T127,           "T127",          "T-",         false, 180, Tick::Source,     false, false, true,  Menu::Values,   "Table #127",            {FileTable::New, 67}},
    {TypeId::NumGen,         "NumGen",        "NumGen-",    false, 104, Tick::Processing, true,  true,  true,  Menu::Fractals, "Num Gen",               {FileTable::Old, 110}},
    {TypeId::Number,         "Number",        "#-",         false, 47,  Tick::Source,     false, false, true,  Menu::Values,   "Number",                {FileTable::Old, 5}},
    {TypeId::Octave,         "Octave",        "Octv-",      false, 98,  Tick::Processing, true,  true,  true,  Menu::Process,  "Octave",                {FileTable::Old, 104}},
    {TypeId::Page08,         "Page08",        "Page08-",    false, 128, Tick::Processing, true,  true,  true,  Menu::Pages,    "Page08",                {FileTable::New, 9}},
    {TypeId::Page12,         "Page12",        "Page12-",    false, 127, Tick::Processing, true,  true,  true,  Menu::Pages,    "Page12",                {FileTable::New, 8}},
    {TypeId::Page128,        "Page128",       "Page128-",   false, 122, Tick::Processing, true,  true,  true,  Menu::Pages,    "Page128",               {FileTable::New, 3}},
    {TypeId::Page16,         "Page16",        "Page16-",    false, 126, Tick::Processing, true,  true,  true,  Menu::Pages,    "Page16",                {FileTable::New, 7}},
    {TypeId::Page24,         "Page24",        "Page24-",    false, 125, Tick::Processing, true,  true,  true,  Menu::Pages,    "Page24",                {FileTable::New, 6}},
    {TypeId::Page32,         "Page32",        "Page32-",    false, 124, Tick::Processing, true,  true,  true,  Menu::Pages,    "Page32",                {FileTable::New, 5}},
    {TypeId::Page64,         "Page64",        "Page64-",    false, 123, Tick::Processing, true,  true,  true,  Menu::Pages,    "Page64",                {FileTable::New, 4}},
    {TypeId::Percent,        "Percent",       "Percent-",   false, 38,  Tick::Processing, true,  true,  true,  Menu::Math,     "Percent",               {FileTable::Old, 32}},
    {TypeId::Pick04,         "Pick04",        "Pick04-",    false, 115, Tick::Source,     false, false, true,  Menu::Values,   "Pick04",                {FileTable::Old, 125}},
    {TypeId::Pick08,         "Pick08",        "Pick08-",    false, 116, Tick::Source,     false, false, true,  Menu::Values,   "Pick08",                {FileTable::Old, 126}},
    {TypeId::Pick16,         "Pick16",        "Pick16-",    false, 117, Tick::Source,     false, false, true,  Menu::Values,   "Pick16",                {FileTable::Old, 127}},
    {TypeId::Pick24,         "Pick24",        "Pick24-",    false, 118, Tick::Source,     false, false, true,  Menu::Values,   "Pick24",                {FileTable::Old, 128}},
    {TypeId::Pitch,          "Pitch",         "Pitch-",     false, -1,  Tick::Display,    true,  true,  true,  Menu::Display,  "Pitch",                 {FileTable::Old, 58}},
    {TypeId::Prob,           "Prob",          "Prob-",      false, 85,  Tick::Processing, true,  true,  true,  Menu::Random,   "Probability",           {FileTable::Old, 90}},
    {TypeId::Pulse,          "Pulse",         "Pulse-",     false, 111, Tick::Processing, true,  true,  true,  Menu::Logic,    "Pulse",                 {FileTable::Old, 119}},
    {TypeId::Qscale,         "Qscale",        "Quant-",     false, 49,  Tick::Processing, true,  true,  true,  Menu::Process,  "Quantize",              {FileTable::Old, 52}},
    {TypeId::Radio,          "Radio",         "Radio-",     false, 40,  Tick::Source,     false, false, true,  Menu::Values,   "Radio",                 {FileTable::Old, 33}},
    {TypeId::RanPat,         "RanPat",        "PRan-",      false, 97,  Tick::Processing, true,  true,  true,  Menu::Random,   "Pattern Rand",          {FileTable::Old, 103}},
    {TypeId::Rand,           "Rand",          "Rand-",      false, 37,  Tick::Processing, true,  true,  true,  Menu::Random,   "Random",                {FileTable::Old, 34}},
    {TypeId::Rand3,          "Rand3",         "RRan-",      false, 96,  Tick::Processing, true,  true,  true,  Menu::Random,   "Rpt Rand",              {FileTable::Old, 102}},
    {TypeId::Relay2,         "Relay2",        "Relay-",     false, 46,  Tick::Processing, true,  true,  true,  Menu::Switch,   "Relay",                 {FileTable::Old, 35}},
    {TypeId::Rhythm,         "Rhythm",        "Rhythm-",    false, 59,  Tick::Processing, true,  true,  true,  Menu::Clocks,   "Rhythm",                {FileTable::Old, 64}},
    {TypeId::Run8,           "Run8",          "Run8-",      false, 161, Tick::Processing, true,  true,  true,  Menu::Runs,     "Run8",                  {FileTable::New, 40}},
    {TypeId::Run12,          "Run12",         "Run12-",     false, 68,  Tick::Processing, true,  true,  true,  Menu::Runs,     "Run12",                 {FileTable::Old, 73}},
    {TypeId::Run16,          "Run16",         "Run16-",     false, 67,  Tick::Processing, true,  true,  true,  Menu::Runs,     "Run16",                 {FileTable::Old, 72}},
    {TypeId::Run24,          "Run24",         "Run24-",     false, 66,  Tick::Processing, true,  true,  true,  Menu::Runs,     "Run24",                 {FileTable::Old, 71}},
    {TypeId::Run32,          "Run32",         "Run32-",     false, 65,  Tick::Processing, true,  true,  true,  Menu::Runs,     "Run32",                 {FileTable::Old, 70}},
    {TypeId::Run48,          "Run48",         "Run48-",     false, 162, Tick::Processing, true,  true,  true,  Menu::Runs,     "Run48",                 {FileTable::New, 41}},
    {TypeId::Run64,          "Run64",         "Run64-",     false, 64,  Tick::Processing, true,  true,  true,  Menu::Runs,     "Run64",                 {FileTable::Old, 69}},
    {TypeId::Run128,         "Run128",        "Run128-",    false, 50,  Tick::Processing, true,  true,  true,  Menu::Runs,     "Run128",                {FileTable::Old, 53}},
    {TypeId::Sample,         "Sample",        "Sample-",    false, 39,  Tick::Processing, true,  true,  true,  Menu::Events,   "Sample",                {FileTable::Old, 36}},
    {TypeId::Scaler,         "Scaler",        "Scale-",     false, 93,  Tick::Processing, true,  true,  true,  Menu::Process,  "Scale",                 {FileTable::Old, 99}},
    {TypeId::SelOut,         "SelOut",        "SctOut-",    false, 88,  Tick::Processing, false, true,  true,  Menu::Switch,   "Sel Out",               {FileTable::Old, 94}},
    {TypeId::Selct,          "Selct",         "Selct-",     false, 87,  Tick::Processing, true,  true,  true,  Menu::Switch,   "Select",                {FileTable::Old, 93}},
    {TypeId::Sfile,          "Sfile",         "File-",      false, 57,  Tick::Processing, true,  true,  true,  Menu::Files,    "File",                  {FileTable::Old, 59}},
    {TypeId::Shift,          "Shift",         "Shift-",     false, 90,  Tick::Processing, true,  true,  true,  Menu::Logic,    "Shift",                 {FileTable::Old, 96}},
    {TypeId::Slew,           "Slew",          "Slew-",      false, 48,  Tick::Processing, true,  true,  true,  Menu::Events,   "Slew",                  {FileTable::Old, 51}},
    {TypeId::Slide12,        "Slide12",       "Slide12-",   false, 55,  Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide12",               {FileTable::Old, 60}},
    {TypeId::Slide16,        "Slide16",       "Slide16-",   false, 53,  Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide16",               {FileTable::Old, 56}},
    {TypeId::Slide24,        "Slide24",       "Slide24-",   false, 56,  Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide24",               {FileTable::Old, 61}},
    {TypeId::Slide32,        "Slide32",       "Slide32-",   false, 54,  Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide32",               {FileTable::Old, 57}},
    {TypeId::Slide48,        "Slide48",       "Slide48-",   false, 139, Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide48",               {FileTable::New, 26}},
    {TypeId::Slide64,        "Slide64",       "Slide64-",   false, 155, Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide64",               {FileTable::New, 38}},
    {TypeId::Slide128,       "Slide128",      "Slide128-",  false, 160, Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide128",              {FileTable::New, 39}},
    {TypeId::Slide4,         "Slide4",        "Slide4-",    false, 51,  Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide4",                {FileTable::Old, 54}},
    {TypeId::Slide8,         "Slide8",        "Slide8-",    false, 52,  Tick::Processing, true,  true,  true,  Menu::Sliders,  "Slide8",                {FileTable::Old, 55}},
    {TypeId::Step12,         "Step12",        "Step12-",    false, 165, Tick::Processing, true,  true,  true,  Menu::Steps,    "Step12",                {FileTable::New, 44}},
    {TypeId::Step16,         "Step16",        "Step16-",    false, 11,  Tick::Processing, true,  true,  true,  Menu::Steps,    "Step16",                {FileTable::Old, 37}},
    {TypeId::Step24,         "Step24",        "Step24-",    false, 166, Tick::Processing, true,  true,  true,  Menu::Steps,    "Step24",                {FileTable::New, 45}},
    {TypeId::Step2,          "Step2",         "Step02-",    false, 8,   Tick::Processing, true,  true,  true,  Menu::Steps,    "Step2",                 {FileTable::Old, 38}},
    {TypeId::Step32,         "Step32",        "Step32-",    false, 12,  Tick::Processing, true,  true,  true,  Menu::Steps,    "Step32",                {FileTable::Old, 39}},
    {TypeId::Step4,          "Step4",         "Step04-",    false, 9,   Tick::Processing, true,  true,  true,  Menu::Steps,    "Step4",                 {FileTable::Old, 40}},
    {TypeId::Step8,          "Step8",         "Step08-",    false, 10,  Tick::Processing, true,  true,  true,  Menu::Steps,    "Step8",                 {FileTable::Old, 41}},
    {TypeId::Stepper,        "Stepper",       "Stepper-",   false, 42,  Tick::Processing, true,  true,  true,  Menu::Clocks,   "Stepper",               {FileTable::Old, 42}},
    {TypeId::Strobe,         "Strobe",        "Strb-",      false, 81,  Tick::Source,     false, false, true,  Menu::Values,   "Strobe",                {FileTable::Old, 86}},
    {TypeId::Switch16,       "Switch16",      "Switch16-",  false, 22,  Tick::Processing, true,  true,  true,  Menu::Switch,   "Switch16",              {FileTable::Old, 43}},
    {TypeId::Switch2,        "Switch2",       "Switch02-",  false, 19,  Tick::Processing, true,  true,  true,  Menu::Switch,   "Switch2",               {FileTable::Old, 44}},
    {TypeId::Switch4,        "Switch4",       "Switch04-",  false, 20,  Tick::Processing, true,  true,  true,  Menu::Switch,   "Switch4",               {FileTable::Old, 45}},
    {TypeId::Switch8,        "Switch8",       "Switch08-",  false, 21,  Tick::Processing, true,  true,  true,  Menu::Switch,   "Switch8",               {FileTable::Old, 46}},
    {TypeId::Sync,           "Sync",          "Sync-",      false, 63,  Tick::Processing, true,  true,  true,  Menu::Logic,    "Sync",                  {FileTable::Old, 68}},
    {TypeId::SysEx,          "SysEx",         "SysEx-",     false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "SysEx Out",             {FileTable::Old, 91}},
    {TypeId::SysExFile,      "SysExFile",     "SyxFile-",   false, -1,  Tick::Output,     true,  true,  true,  Menu::MIDI,     "SysEx File",            {FileTable::Old, 114}},
    {TypeId::TWrite,         "TWrite",        "TWrite-",    false, 80,  Tick::Processing, true,  true,  true,  Menu::Process,  "TWrite",                {FileTable::Old, 85}},
    {TypeId::Tablx,          "Tablx",         "Table-",     false, 78,  Tick::Processing, true,  true,  true,  Menu::Process,  "Table",                 {FileTable::Old, 83}},
    {TypeId::Tally,          "Tally",         "Tally-",     false, 107, Tick::Processing, true,  true,  true,  Menu::Events,   "Tally",                 {FileTable::Old, 113}},
    {TypeId::Test,           "Test",          "Test-",      false, 18,  Tick::Processing, true,  true,  true,  Menu::Events,   "Test",                  {FileTable::Old, 47}},
    {TypeId::URanOut,        "URanOut",       "MROut-",     false, 91,  Tick::Processing, false, true,  true,  Menu::Random,   "MRrand Out",            {FileTable::Old, 97}},
    {TypeId::URand,          "URand",         "MuRan-",     false, 92,  Tick::Processing, true,  true,  true,  Menu::Random,   "Multi Rand",            {FileTable::Old, 98}},
    {TypeId::Unity,          "Unity",         "Unity-",     false, 71,  Tick::Processing, true,  true,  true,  Menu::Math,     "Unity",                 {FileTable::Old, 75}},
    {TypeId::MIDICIn,        "MIDICIn",       "CtrlIn-",    false, 178, Tick::Processing, true,  true,  true,  Menu::Files,    "MIDI CtrltIn",          {FileTable::New, 65}},
    {TypeId::MIDIPIn,        "MIDIPIn",       "PolyIn-",    false, 179, Tick::Processing, true,  true,  true,  Menu::Files,    "MIDI PolyIn",           {FileTable::New, 66}},
    {TypeId::ToneTbl,        "ToneTbl",       "ToneTbl-",   false, 137, Tick::Processing, true,  true,  true,  Menu::Display,  "Tone Table",            {FileTable::New, 24}},
    {TypeId::VBar,           "VBar",          "VBar-",      false, 110, Tick::Source,     false, false, true,  Menu::Values,   "VBar",                  {FileTable::Old, 118}},
    {TypeId::Value,          "Value",         "Val-",       false, 35,  Tick::Source,     false, false, true,  Menu::Values,   "Value",                 {FileTable::Old, 48}},
    {TypeId::Tempox,         "Tempox",        "Tempo-",     false, -1,  Tick::Display,    true,  true,  true,  Menu::Display,  "Tempo",                 {FileTable::New, 17}},
    {TypeId::XNote,          "XNote",         "XNote-",     false, 134, Tick::Processing, true,  true,  true,  Menu::Process,  "XNote",                 {FileTable::New, 18}},
    {TypeId::Tnames,         "Tnames",        "TNames-",    false, -1,  Tick::Display,    true,  true,  true,  Menu::Display,  "TNames",                {FileTable::New, 19}},
    {TypeId::InfoButton,     "InfoButton",    "InfoBtn-",   false, -1,  Tick::Source,     false, false, false, Menu::Display,  "Info Button",           {FileTable::New, 20}},
    {TypeId::InfoButPic,     "InfoButPic",    "PicBtn-",    false, -1,  Tick::Source,     false, false, false, Menu::Display,  "Pic Button",            {FileTable::New, 60}},
    {TypeId::TFit,           "TFit",          "TFit-",      false, 135, Tick::Processing, true,  true,  true,  Menu::Process,  "TFit",                  {FileTable::New, 21}},
    {TypeId::IPLink,         "IPLink",        "Link-",      false, 136, Tick::Processing, true,  true,  true,  Menu::Display,  "Link",                  {FileTable::New, 22}},
    {TypeId::CtrlOut32,      "CtrlOut32",     "Ctrl32-",    false, -1,  Tick::Source,     false, false, true,  Menu::MIDI,     "Ctrl Change Sliders",   {FileTable::New, 54}},
    {TypeId::UFSldr,         "UFSldr",        "UFS-",       false, -1,  Tick::None,       false, false, true,  Menu::UserFunc, "UF Sliders",            {FileTable::New, 63}},
};
// clang-format on

const TypeId kSourceOrder[] = {
    TypeId::Value, TypeId::Radio, TypeId::Number, TypeId::Keybd,
    TypeId::Notes, TypeId::T127, TypeId::Info, TypeId::InfoButton,
    TypeId::InfoButPic, TypeId::InfoPic, TypeId::Mousexy, TypeId::Button,
    TypeId::Pick04, TypeId::Pick08, TypeId::Pick16, TypeId::Pick24,
    TypeId::CtrlOut32, TypeId::Strobe, TypeId::Bar, TypeId::VBar,
    TypeId::MIDICCIn, TypeId::MIDIPPIn, TypeId::MIDIPCIn, TypeId::MIDIPBIn,
    TypeId::MIDIKeyNum, TypeId::MIDIKeyVel,
};

// Sequence for the Processing phase, returned by processingOrder(). It names the types whose row
// carries Tick::Processing, just as the list above names the Tick::Source types, but grouped its
// own way rather than in table order. MouseOut leads, then Clock, Free, BallCtrl, Ball and the
// other Clocks-menu types, then the Logic-menu types, then the user functions, patterns, matrices,
// knobs, steps, sliders, runs, pages, files, random, fractal, event, switch, math and process
// types. Nothing derives this list from the tick column, so a new Processing type must be placed
// here by hand at the point where it should run.
const TypeId kProcessingOrder[] = {
    TypeId::MouseOut, TypeId::Clock, TypeId::Free, TypeId::BallCtrl,
    TypeId::Ball, TypeId::Arpeg, TypeId::Rhythm, TypeId::Stepper,
    TypeId::Counter, TypeId::Sync, TypeId::GHold, TypeId::Flip,
    TypeId::Pulse, TypeId::LogiNE0, TypeId::LogiEQ0, TypeId::Mask,
    TypeId::LogiAND, TypeId::LogiOR, TypeId::Invert, TypeId::LogiXOR,
    TypeId::Shift, TypeId::Gates, TypeId::UCalc1, TypeId::UCalc3,
    TypeId::UCalc2, TypeId::UCalc4, TypeId::UCalcXC, TypeId::UCalcXV,
    TypeId::UCalc0, TypeId::UCalc6, TypeId::UCalc5, TypeId::UCalc7,
    TypeId::Gatex08, TypeId::Gatex16, TypeId::Gatex32, TypeId::Matrix4x4,
    TypeId::Matrix8x4, TypeId::Matrix8x8, TypeId::Matrix12x8, TypeId::Matrix16x4,
    TypeId::Matrix16x8, TypeId::MOut4x4, TypeId::MOut8x4, TypeId::MOut8x8,
    TypeId::MOut12x8, TypeId::MOut16x4, TypeId::MOut16x8, TypeId::Knob2,
    TypeId::Knob4, TypeId::Knob8, TypeId::Knob12, TypeId::Knob16,
    TypeId::Knob24, TypeId::Step2, TypeId::Step4, TypeId::Step8,
    TypeId::Step12, TypeId::Step16, TypeId::Step24, TypeId::Step32,
    TypeId::Slide4, TypeId::Slide8, TypeId::Slide12, TypeId::Slide16,
    TypeId::Slide24, TypeId::Slide32, TypeId::Slide48, TypeId::Slide64,
    TypeId::Slide128, TypeId::Run8, TypeId::Run12, TypeId::Run16,
    TypeId::Run24, TypeId::Run32, TypeId::Run48, TypeId::Run64,
    TypeId::Run128, TypeId::Page08, TypeId::Page12, TypeId::Page16,
    TypeId::Page24, TypeId::Page32, TypeId::Page64, TypeId::Page128,
    TypeId::Sfile, TypeId::MIDIFile, TypeId::MIDIFileSlave, TypeId::MIDICIn,
    TypeId::MIDIPIn, TypeId::BioSeq, TypeId::BioFlag, TypeId::Rand,
    TypeId::Rand3, TypeId::RanPat, TypeId::URand, TypeId::URanOut,
    TypeId::Prob, TypeId::Corupt, TypeId::Fractal, TypeId::FracOut,
    TypeId::Accum, TypeId::FunGen, TypeId::NumGen, TypeId::Chaos,
    TypeId::Imagex, TypeId::ImgOut, TypeId::Diff, TypeId::HiLo,
    TypeId::Tally, TypeId::Kicker, TypeId::Test, TypeId::Sample,
    TypeId::Delay, TypeId::DLTap, TypeId::Slew, TypeId::Switch2,
    TypeId::Switch4, TypeId::Switch8, TypeId::Switch16, TypeId::Relay2,
    TypeId::Selct, TypeId::SelOut, TypeId::Latest, TypeId::Unity,
    TypeId::Mult, TypeId::Div, TypeId::Modu, TypeId::MulDiv,
    TypeId::MulAdd, TypeId::Add2, TypeId::Add, TypeId::AddDiv,
    TypeId::Minus, TypeId::Carry, TypeId::Percent, TypeId::Bounds,
    TypeId::Scaler, TypeId::Level, TypeId::Octave, TypeId::Mixer,
    TypeId::Qscale, TypeId::Tablx, TypeId::TFit, TypeId::TWrite,
    TypeId::XNote, TypeId::IPLink, TypeId::ToneTbl,
};

// Sequence for the Display phase, returned by displayOrder(). It holds the five types whose row
// has Tick::Display: Meter, Tempox, Pitch, Tnames and Bits. The table puts Bits first among them,
// so the sequence a caller walks is the one written here, not the table order. A row switched to
// or from Tick::Display in kTypes must also be added to or removed from this list, since neither
// is computed from the other.
const TypeId kDisplayOrder[] = {
    TypeId::Meter, TypeId::Tempox, TypeId::Pitch, TypeId::Tnames,
    TypeId::Bits,
};

// Sequence for the Output phase, returned by outputOrder(). Its ten entries are the rows marked
// Tick::Output. Chain belongs to the Files menu yet sits here, last, which shows that phase and
// menu group are independent columns. CtrlOut32 is not here despite the Out in its name: its row
// has Tick::Source, so it appears in the source list instead. UFSldr, the one row with Tick::None,
// is in none of the four phase lists.
const TypeId kOutputOrder[] = {
    TypeId::MIDIChan, TypeId::MIDIPBend, TypeId::MIDIVoice, TypeId::MIDIKey,
    TypeId::MIDITone, TypeId::MIDICtrl, TypeId::MIDIPoly, TypeId::SysEx,
    TypeId::SysExFile, TypeId::Chain,
};

// Members of the Values menu group in menu order, reached through kModulesMenu. Counting from
// zero, position 12 is Pick04, the first of the four Pick types, and that is the 12 paired with
// "Pickers" in the Values entry of kModulesMenu. Inserting an entry before Pick04 shifts that
// position, so the number there must be updated to match. MouseOut is listed here though its row
// has Tick::Processing, so membership in a menu group says nothing about the tick phase.
const TypeId kMenuValues[] = {
    TypeId::Button, TypeId::Strobe, TypeId::Bar, TypeId::VBar,
    TypeId::Value, TypeId::Number, TypeId::Radio, TypeId::Mousexy,
    TypeId::MouseOut, TypeId::Keybd, TypeId::Notes, TypeId::T127,
    TypeId::Pick04, TypeId::Pick08, TypeId::Pick16, TypeId::Pick24,
};
// Members of the Clocks menu group. They are the rows whose menu column is Menu::Clocks, reordered
// so that Clock and Free come first and Counter last, while the table reaches Arpeg first. Ball is
// the only member whose relink and reset flags are both false in its row. This list does not read
// those flags, so the flags and the menu placement can be changed independently.
const TypeId kMenuClocks[] = {
    TypeId::Clock, TypeId::Free, TypeId::Ball, TypeId::BallCtrl,
    TypeId::Arpeg, TypeId::Rhythm, TypeId::Stepper, TypeId::Counter,
};
// Members of the Logic menu group, in the same sequence as the run of these types in
// kProcessingOrder. Counting from zero, position 6 is Mask, which matches the last number, 6, in
// the Logic entry of kModulesMenu; no caption string is paired with it there. Reordering the first
// seven entries changes what sits at position 6, so that number has to be rechecked with any such
// change.
const TypeId kMenuLogic[] = {
    TypeId::Sync, TypeId::GHold, TypeId::Flip, TypeId::Pulse,
    TypeId::LogiNE0, TypeId::LogiEQ0, TypeId::Mask, TypeId::LogiAND,
    TypeId::LogiOR, TypeId::Invert, TypeId::LogiXOR, TypeId::Shift,
    TypeId::Gates,
};
// Members of the UserFunc menu group. UFSldr heads it; it is the only row with Tick::None and is
// in no phase list, so the menu offers it while no phase sequence holds it. The UCalc types run
// UCalc1, UCalc3, UCalcXC, UCalc2, UCalc4, UCalcXV, UCalc0, UCalc6, UCalc5, UCalc7. This differs
// from kProcessingOrder, where UCalcXC follows UCalc4, because the two lists are kept separately.
const TypeId kMenuUserFunc[] = {
    TypeId::UFSldr, TypeId::UCalc1, TypeId::UCalc3, TypeId::UCalcXC,
    TypeId::UCalc2, TypeId::UCalc4, TypeId::UCalcXV, TypeId::UCalc0,
    TypeId::UCalc6, TypeId::UCalc5, TypeId::UCalc7,
};
// Members of the Patterns menu group, in size order. Their names are Gatex08, Gatex16 and Gatex32,
// while their prefixes and captions read Pattern08 and so on. A lookup through findType therefore
// has to use the Gatex name; the caption "Pattern08" finds nothing.
const TypeId kMenuPatterns[] = {
    TypeId::Gatex08, TypeId::Gatex16, TypeId::Gatex32,
};
// Members of the Matrix menu group: six Matrix types followed by six MOut types, each run ordered
// with 12x8 placed between 8x8 and 16x4. Counting from zero, position 6 is MOut4x4, the first MOut
// entry, and that is the 6 paired with "M.Out" in the Matrix entry of kModulesMenu. The table rows
// put Matrix12x8 and MOut12x8 after their 16x8 siblings, so this list, not table order, sets the
// sequence the menu groups expose.
const TypeId kMenuMatrix[] = {
    TypeId::Matrix4x4, TypeId::Matrix8x4, TypeId::Matrix8x8, TypeId::Matrix12x8,
    TypeId::Matrix16x4, TypeId::Matrix16x8, TypeId::MOut4x4, TypeId::MOut8x4,
    TypeId::MOut8x8, TypeId::MOut12x8, TypeId::MOut16x4, TypeId::MOut16x8,
};
// Members of the Knobs menu group in ascending size, 2 through 24, the same sequence used in
// kProcessingOrder. The prefixes pad single digits (Knob02-, Knob04-, Knob08-) but the names do
// not, so findType needs "Knob2", not "Knob02".
const TypeId kMenuKnobs[] = {
    TypeId::Knob2, TypeId::Knob4, TypeId::Knob8, TypeId::Knob12,
    TypeId::Knob16, TypeId::Knob24,
};
// Members of the Steps menu group in numeric size order. The table rows run Step12, Step16,
// Step24, Step2, Step32, Step4, Step8, which is character order of the names. The numeric order is
// therefore fixed here by hand, and the same sequence is repeated in kProcessingOrder.
const TypeId kMenuSteps[] = {
    TypeId::Step2, TypeId::Step4, TypeId::Step8, TypeId::Step12,
    TypeId::Step16, TypeId::Step24, TypeId::Step32,
};
// Members of the Sliders menu group in numeric size order, 4 to 128. The table rows follow a
// different sequence, with Slide12 first and Slide4 and Slide8 last. Any new slider size therefore
// has to be slotted in here, and again in kProcessingOrder, at its numeric place.
const TypeId kMenuSliders[] = {
    TypeId::Slide4, TypeId::Slide8, TypeId::Slide12, TypeId::Slide16,
    TypeId::Slide24, TypeId::Slide32, TypeId::Slide48, TypeId::Slide64,
    TypeId::Slide128,
};
// Members of the Runs menu group, sizes 8 to 128 in ascending order. This matches both the table
// rows and the run of these types in kProcessingOrder, so a new size must go at the same relative
// place in all three.
const TypeId kMenuRuns[] = {
    TypeId::Run8, TypeId::Run12, TypeId::Run16, TypeId::Run24,
    TypeId::Run32, TypeId::Run48, TypeId::Run64, TypeId::Run128,
};
// Members of the Pages menu group in numeric size order. The table rows run Page08, Page12,
// Page128, Page16 and so on, which is character order, so the numeric sequence is set here and in
// kProcessingOrder by hand.
const TypeId kMenuPages[] = {
    TypeId::Page08, TypeId::Page12, TypeId::Page16, TypeId::Page24,
    TypeId::Page32, TypeId::Page64, TypeId::Page128,
};
// Members of the Files menu group. Chain is here although its row has Tick::Output, while the
// other seven are Tick::Processing types. The menu group decides only where a type is offered; the
// phase lists decide which sequence it belongs to.
const TypeId kMenuFiles[] = {
    TypeId::Sfile, TypeId::MIDIFile, TypeId::MIDIFileSlave, TypeId::MIDICIn,
    TypeId::MIDIPIn, TypeId::Chain, TypeId::BioSeq, TypeId::BioFlag,
};
// Members of the Random menu group, in the same order as their run in kProcessingOrder: Rand,
// Rand3, RanPat, URand, URanOut, Prob, Corupt. Its kModulesMenu entry has the third field true, as
// do only Clocks, Matrix, Math and Display.
const TypeId kMenuRandom[] = {
    TypeId::Rand, TypeId::Rand3, TypeId::RanPat, TypeId::URand,
    TypeId::URanOut, TypeId::Prob, TypeId::Corupt,
};
// Members of the Fractals menu group. Here FunGen directly follows FracOut, while kProcessingOrder
// puts Accum, an Events-menu type, between FracOut and FunGen. Moving a type in the phase list
// therefore never moves it in a menu group, and the reverse holds too.
const TypeId kMenuFractals[] = {
    TypeId::Fractal, TypeId::FracOut, TypeId::FunGen, TypeId::NumGen,
    TypeId::Chaos, TypeId::Imagex, TypeId::ImgOut,
};
// Members of the Events menu group. Accum leads here but is absent from the run Diff, HiLo, Tally,
// Kicker, Test, Sample, Delay, DLTap, Slew in kProcessingOrder, because it is listed earlier there
// among the fractal types. Apart from Accum, the sequence matches that run.
const TypeId kMenuEvents[] = {
    TypeId::Accum, TypeId::Diff, TypeId::HiLo, TypeId::Tally,
    TypeId::Kicker, TypeId::Test, TypeId::Sample, TypeId::Delay,
    TypeId::DLTap, TypeId::Slew,
};
// Members of the Switch menu group, in the same order as their run in kProcessingOrder. SelOut is
// the only member whose row has relink false with reset true; this list does not read those flags.
const TypeId kMenuSwitch[] = {
    TypeId::Switch2, TypeId::Switch4, TypeId::Switch8, TypeId::Switch16,
    TypeId::Relay2, TypeId::Selct, TypeId::SelOut, TypeId::Latest,
};
// Members of the Math menu group. Unity leads, then Mult, Div, Modu, MulDiv and MulAdd, then Add2,
// Add, AddDiv, Minus, Carry and Percent. kProcessingOrder uses the same sequence, while the table
// scatters these rows by name, for example Add before Add2.
const TypeId kMenuMath[] = {
    TypeId::Unity, TypeId::Mult, TypeId::Div, TypeId::Modu,
    TypeId::MulDiv, TypeId::MulAdd, TypeId::Add2, TypeId::Add,
    TypeId::AddDiv, TypeId::Minus, TypeId::Carry, TypeId::Percent,
};
// Members of the Process menu group. The sequence here ends Tablx, TWrite, TFit, XNote, while
// kProcessingOrder runs Tablx, TFit, TWrite, XNote. The menu and the phase list thus disagree on
// order even within one group, and each must be edited on its own.
const TypeId kMenuProcess[] = {
    TypeId::Bounds, TypeId::Scaler, TypeId::Level, TypeId::Octave,
    TypeId::Mixer, TypeId::Qscale, TypeId::Tablx, TypeId::TWrite,
    TypeId::TFit, TypeId::XNote,
};
// Members of the Display menu group, which mixes three tick phases. Info, InfoPic, InfoButton and
// InfoButPic are Tick::Source rows; Bits, Pitch, Tnames, Meter and Tempox are Tick::Display rows;
// IPLink and ToneTbl are Tick::Processing rows. Only the five Tick::Display types appear in
// kDisplayOrder, so being in this group does not put a type in the sequence displayOrder()
// returns.
const TypeId kMenuDisplay[] = {
    TypeId::Info, TypeId::InfoPic, TypeId::InfoButton, TypeId::InfoButPic,
    TypeId::Bits, TypeId::Pitch, TypeId::Tnames, TypeId::Meter,
    TypeId::IPLink, TypeId::Tempox, TypeId::ToneTbl,
};
// Members of the MIDI menu group. Counting from zero, positions 0 to 8 are Tick::Output rows and
// position 9 is CtrlOut32, a Tick::Source row. Position 10 is MIDICCIn, the first of the six input
// types, and that is the 10 in the MIDI entry of kModulesMenu. Inserting an entry before MIDICCIn
// shifts that position, so the number there must be updated with it.
const TypeId kMenuMIDI[] = {
    TypeId::MIDIChan, TypeId::MIDIVoice, TypeId::MIDITone, TypeId::MIDIKey,
    TypeId::MIDICtrl, TypeId::MIDIPoly, TypeId::MIDIPBend, TypeId::SysEx,
    TypeId::SysExFile, TypeId::CtrlOut32, TypeId::MIDICCIn, TypeId::MIDIPPIn,
    TypeId::MIDIPCIn, TypeId::MIDIPBIn, TypeId::MIDIKeyNum, TypeId::MIDIKeyVel,
};

// Groups of the modules menu in listing order, one entry for each of the twenty Menu values used
// in the table. Each entry holds a Menu value, its label, a flag, its member array, a caption
// string with a number, and one more number; -1 fills a number slot that has no position. Counting
// from zero, each number matches a position in that entry's member array: 12 in Values is Pick04,
// 6 in Matrix is MOut4x4, 6 in Logic is Mask and 10 in MIDI is MIDICCIn. The flag is true only for
// Clocks, Matrix, Random, Math and Display.
const MenuGroupLayout kModulesMenu[] = {
    {Menu::Values, "Values", false, kMenuValues, "Pickers", 12, -1},
    {Menu::Clocks, "Clocks", true, kMenuClocks, "", -1, -1},
    {Menu::Logic, "Logic", false, kMenuLogic, "", -1, 6},
    {Menu::UserFunc, "UserFunc", false, kMenuUserFunc, "", -1, -1},
    {Menu::Patterns, "Patterns", false, kMenuPatterns, "", -1, -1},
    {Menu::Matrix, "Matrix", true, kMenuMatrix, "M.Out", 6, -1},
    {Menu::Knobs, "Knobs", false, kMenuKnobs, "", -1, -1},
    {Menu::Steps, "Steps", false, kMenuSteps, "", -1, -1},
    {Menu::Sliders, "Sliders", false, kMenuSliders, "", -1, -1},
    {Menu::Runs, "Runs", false, kMenuRuns, "", -1, -1},
    {Menu::Pages, "Pages", false, kMenuPages, "", -1, -1},
    {Menu::Files, "Files", false, kMenuFiles, "", -1, -1},
    {Menu::Random, "Random", true, kMenuRandom, "", -1, -1},
    {Menu::Fractals, "Fractals", false, kMenuFractals, "", -1, -1},
    {Menu::Events, "Events", false, kMenuEvents, "", -1, -1},
    {Menu::Switch, "Switch", false, kMenuSwitch, "", -1, -1},
    {Menu::Math, "Math", true, kMenuMath, "", -1, -1},
    {Menu::Process, "Process", false, kMenuProcess, "", -1, -1},
    {Menu::Display, "Display", true, kMenuDisplay, "", -1, -1},
    {Menu::MIDI, "MIDI", false, kMenuMIDI, "", -1, 10},
};

}  // namespace

// Returns the whole table as a read-only span in row order, which typeInfo assumes matches TypeId
// numbering from 1. The array has static storage, so the span never outlives its data. Iterating
// it reaches every row, including UFSldr, which no phase list holds.
std::span<const TypeInfo> allTypes() { return kTypes; }

// Looks a type up by position, not by search: it returns the row at index (underlying value of id)
// - 1. An id whose value is 1 gets kTypes[0], the Accum row, and value 3 gets kTypes[2], the Add2
// row. Rows must therefore stay in TypeId order with no gaps, and a new enumerator needs its row
// inserted at the matching index. No range check is done, so the id must map to an existing row.
// The returned reference points into static data and stays valid for the whole run.
const TypeInfo& typeInfo(TypeId id) { return kTypes[static_cast<int>(id) - 1]; }

// Finds a row by its name column only; prefixes and captions are not searched. The match is exact
// and case-sensitive: findType("Knob12") returns the Knob12 row, while "knob12", the prefix
// "Knob12-" and the caption "Pattern08" all return nullptr. An empty name also returns nullptr,
// since no row has an empty name.
const TypeInfo* findType(std::string_view name) {
    // Compares each row's name with the argument by content through std::string_view equality,
    // walking rows from the top. std::find_if stops at the first match, so if two rows shared a
    // name, the earlier one would win. The cost grows linearly with the number of rows.
    auto it = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeInfo& t) { return t.name == name; });
    // The end iterator means no row matched, which is reported as nullptr. Otherwise the function
    // returns the matched row's address, which points into the static table and needs no freeing.
    return it == std::end(kTypes) ? nullptr : &*it;
}

// Returns the 26 Tick::Source types in their own sequence, starting Value, Radio, Number and
// ending with MIDIKeyNum and MIDIKeyVel. This sequence is independent of table order and of the
// Values and MIDI menu groups.
std::span<const TypeId> sourceOrder() { return kSourceOrder; }
// Exposes kProcessingOrder unchanged; the span's size comes from the array, so adding an entry
// there needs no edit here.
std::span<const TypeId> processingOrder() { return kProcessingOrder; }
// Yields the five Display-phase types, with Meter first and Bits last.
std::span<const TypeId> displayOrder() { return kDisplayOrder; }
// Yields the ten Output-phase types, from MIDIChan through Chain.
std::span<const TypeId> outputOrder() { return kOutputOrder; }
// Yields the menu groups in listing order. Each entry carries its own member array, so group
// members are reachable from this span without scanning the menu column of kTypes.
std::span<const MenuGroupLayout> modulesMenu() { return kModulesMenu; }

}  // namespace veltmark
