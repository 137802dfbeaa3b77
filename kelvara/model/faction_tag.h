// The descriptive tags of a faction; the raw value is the tag's only text.
#pragma once

#include "model/code_table.h"

namespace kelvara {

// The cases have no explicit numbers, so they count from 0 for colonists to 24 for vrusks, and
// inserting one in the middle shifts all that follow. A new tag also needs its entry in the table
// below.
enum class FactionTag {
    colonists,
    deepRooted,
    eugenicsCult,
    exchangeConsulate,
    fanatical,
    imperialists,
    machiavellian,
    perimeterAgency,
    pirates,
    planetaryGovernment,
    plutocratic,
    preceptorArchive,
    psychicAcademy,
    savage,
    scavengers,
    secretive,
    technicalExpertise,
    theocratic,
    warlike,
    sathar,
    zozuvuzezs,
    humans,
    dralasites,
    yazirians,
    vrusks,
};

// This specialisation has to be visible before any code uses CodeTable for FactionTag, which is
// why it stands beside the enum.
template <>
struct CodeTable<FactionTag> {
    static constexpr const char* name = "FactionTag";
    // Each text repeats its enumerator's spelling, and the entries follow the declaration order.
    // The size is written by hand: one entry too many does not compile, but one too few does,
    // leaving a last entry that pairs colonists with an empty text.
    static constexpr std::array<std::pair<FactionTag, std::string_view>, 25> entries{{
        {FactionTag::colonists, "colonists"},
        {FactionTag::deepRooted, "deepRooted"},
        {FactionTag::eugenicsCult, "eugenicsCult"},
        {FactionTag::exchangeConsulate, "exchangeConsulate"},
        {FactionTag::fanatical, "fanatical"},
        {FactionTag::imperialists, "imperialists"},
        {FactionTag::machiavellian, "machiavellian"},
        {FactionTag::perimeterAgency, "perimeterAgency"},
        {FactionTag::pirates, "pirates"},
        {FactionTag::planetaryGovernment, "planetaryGovernment"},
        {FactionTag::plutocratic, "plutocratic"},
        {FactionTag::preceptorArchive, "preceptorArchive"},
        {FactionTag::psychicAcademy, "psychicAcademy"},
        {FactionTag::savage, "savage"},
        {FactionTag::scavengers, "scavengers"},
        {FactionTag::secretive, "secretive"},
        {FactionTag::technicalExpertise, "technicalExpertise"},
        {FactionTag::theocratic, "theocratic"},
        {FactionTag::warlike, "warlike"},
        {FactionTag::sathar, "sathar"},
        {FactionTag::zozuvuzezs, "zozuvuzezs"},
        {FactionTag::humans, "humans"},
        {FactionTag::dralasites, "dralasites"},
        {FactionTag::yazirians, "yazirians"},
        {FactionTag::vrusks, "vrusks"},
    }};
};

} // namespace kelvara
