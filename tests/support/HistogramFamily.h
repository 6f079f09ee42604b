#pragma once
// The histogram family a mode code belongs to, for tests whose cases run on
// the colour (4-6) and the local-feature modes (13-15, 19) alike.

inline bool isColourMode(int mode)
{
    return mode >= 4 && mode <= 6;
}

// fn(Colour{}) or fn(LocalFeature{}), by the mode's family: a generic fn
// takes the family's types and makers from its argument's type.
template <class Colour, class LocalFeature, class Fn>
void callForFamily(int mode, Fn &&fn)
{
    if (isColourMode(mode))
        fn(Colour{});
    else
        fn(LocalFeature{});
}
