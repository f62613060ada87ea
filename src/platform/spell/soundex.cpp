/*
 * Computes a Soundex code in one pass, looking up each letter's sound in a table and adding a
 * digit where the sound changes.
 */
#include "platform/spell/soundex.h"

namespace korlith::spell {
namespace {

constexpr char vowel = '.';
/// H and W, unlike vowels, do not keep two like consonants apart.
constexpr char silent = '-';
//                                   ABCDEFGHIJKLMNOPQRSTUVWXYZ
constexpr std::string_view sounds = ".123.12-.22455.12623.1-2.2";

} // namespace

std::string soundex(std::string_view word) {
    std::string code;
    char previous = vowel;
    for (const char character : word) {
        const char letter = character >= 'a' ? character - 'a' + 'A' : character;
        if (letter < 'A' || letter > 'Z')
            continue;
        const char sound = sounds[letter - 'A'];
        // The first letter stands for itself, but its sound still counts as the previous one: in
        // PFISTER the F adds nothing, and the code is P236.
        if (code.empty())
            code += letter;
        else if (sound != previous && sound != vowel && sound != silent)
            code += sound;
        if (sound != silent)
            previous = sound;
    }
    // Cuts a long code and fills up a short one: LEE gives L000.
    code.resize(soundexWidth, '0');
    return code;
}

} // namespace korlith::spell
