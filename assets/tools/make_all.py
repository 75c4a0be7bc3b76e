"""Regenerates every SVG under assets/ and the character manifest."""
import make_characters
import make_looks
import make_spa
import make_stage
import make_ui
from art_common import write

if __name__ == "__main__":
    make_characters.main()
    write("characters/characters.json", make_characters.manifest())
    make_spa.main()
    make_ui.main()
    make_looks.main()
    make_stage.main()
