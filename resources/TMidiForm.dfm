object MidiForm: TMidiForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Midi'
  ClientHeight = 471
  ClientWidth = 580
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
