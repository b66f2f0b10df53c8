# The camera hands the renderer its matrices (kept with the renderables), and turns pointer presses that
# the screen UI did not take into ray casts against the physics world.
target_link_libraries(vt_camera PUBLIC vt_render vt_physics vt_ui)
