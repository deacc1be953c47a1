# What `make graph` draws: the game's libraries and the binary, not the tests, tools,
# benchmarks or system packages.
set(GRAPHVIZ_GRAPH_NAME "triptych")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^test_" "_bench$" "^art_baker" "^sound_" "^level_" "fuzz" "format_peer" "^tools?_" "_driver$")
